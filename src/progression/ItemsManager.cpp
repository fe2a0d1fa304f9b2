/*
 * Tints the parts of a shop item and measures their joint bounds. The colour of each part is
 * recorded in awake before the first tint, and showLook multiplies those recorded colours, so a
 * new look replaces the last one instead of piling on top of it.
 */
#include "progression/ItemsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "progression/ShopRules.h"

namespace stin {

void ItemsManager::describe(TypeBuilder<ItemsManager>& t) {
    STIN_FIELDS(t, Materials, Locked, ItemData, AvailableAtLvl, lvl, value, CustomAnimation, ID, zdrazeni,
                materialSelected, shown);
    t.op("SetNewMaterial", &ItemsManager::SetNewMaterial);
}

void ItemsManager::awake() {
    value = raisedPrice(value, lvl, zdrazeni);
    for (Renderer* r : gameObject().getComponentsInChildren<Renderer>(true)) m_madeColors.push_back(r->material().color);
    showLook(shown);
}

void ItemsManager::showLook(const Color& tint) {
    shown = tint;
    const std::vector<Renderer*> parts = gameObject().getComponentsInChildren<Renderer>(true);
    // Colours and parts are paired by position, so the parts must come in the order awake found
    // them; parts beyond the recorded ones keep their colour.
    for (std::size_t i = 0; i < parts.size() && i < m_madeColors.size(); ++i) {
        const Color& c = m_madeColors[i];
        parts[i]->material().color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
}

void ItemsManager::SetNewMaterial(bool next) {
    if (Materials.empty()) return;
    const int n = static_cast<int>(Materials.size());
    // Adding n keeps the result from going negative: with 3 looks, a step back from 0 gives -1,
    // then 2. The initial -1 steps forward to 0.
    materialSelected = ((materialSelected + (next ? 1 : -1)) % n + n) % n;
    if (!ItemMesh()) {
        Log::info("No Renderer Found");
        return;
    }
    showLook(Materials[static_cast<std::size_t>(materialSelected)]);
}

Renderer* ItemsManager::ItemMesh() const { return gameObject().getComponentInChildren<Renderer>(true); }

Bounds ItemsManager::BoundingBox() const {
    const std::vector<Renderer*> parts = gameObject().getComponentsInChildren<Renderer>(true);
    if (parts.empty()) return Bounds(transform().position(), Vector3::zero());
    // Starting from a real part keeps the world origin out of the box.
    Bounds b = parts.front()->bounds();
    for (const Renderer* r : parts) b.encapsulate(r->bounds());
    return b;
}

STIN_REGISTER_COMPONENT(ItemsManager)

}  // namespace stin
