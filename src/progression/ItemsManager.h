#pragma once
// One item of a shop carousel: its looks, price, damage, level requirement and whether it is still to be
// bought. A look is a tint over the colours the item's parts were given, so one list of looks serves an
// item of several materials; look 0 is the item as made.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"

namespace stin {

class Renderer;

class ItemsManager final : public Component {
    STIN_COMPONENT(ItemsManager)
    static void describe(TypeBuilder<ItemsManager>& t);

    // Raises the price of an item with `lvl` set, and shows the look the scene gave it (`shown`).
    void awake() override;

    // One look forward or back, wrapping; logs "No Renderer Found" on an item with nothing to draw.
    void SetNewMaterial(bool next);
    void showLook(const Color& tint);
    // The first renderer of the item and its parts; null when there is none.
    Renderer* ItemMesh() const;
    // The bounds of all its parts, for framing and turning it.
    Bounds BoundingBox() const;

    std::vector<Color> Materials{Color::white()};
    bool Locked = true;
    int ItemData = 0;
    int AvailableAtLvl = 0;
    bool lvl = false;
    int value = 0;
    std::string CustomAnimation;
    std::string ID;
    float zdrazeni = 6.5f;
    int materialSelected = -1;
    Color shown = Color::white();  // the tint showing now

private:
    std::vector<Color> m_madeColors;  // each part's own colour, under the tint
};

}  // namespace stin
