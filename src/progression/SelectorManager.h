#pragma once
// One category's carousel in the weapon shop: which item is selected, the labels and the buy and
// equip controls for it, buying with gold and equipping. A finger or the mouse drags the carousel and
// lets it come to rest on the nearest item, a tap selects an item (or acts on the selected one), and the
// arrow keys and the scene's previous and next buttons step through the items; the carousel eases round
// (or along) to the selected one.
// Buying and equipping act only in the carousel whose name begins with the stored "vyber".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "progression/SelectorEditor.h"

namespace stin {

class Camera;
class GameManagerSelector;
class ItemsManager;
class Text;

enum class ActionOnCLick { ChangeMaterial = 0, PlayAnimation = 1, SelectSelected = 2 };

class SelectorManager final : public Component {
    STIN_COMPONENT(SelectorManager)
    static void describe(TypeBuilder<SelectorManager>& t);

    void start() override;
    void update() override;

    void UpdateValues();
    void Pressed(bool right);
    void Purchase();
    void Select();
    bool isLocked() const;
    void Action();
    void SwapMaterial(bool next);
    void CheckLockItem();
    void dalsiVeci();
    void poChviliVypni();
    void back();
    void ResetPurchase();

    Ref<GameManagerSelector> GlobalVariables;
    Ref<GameObject> Menu;
    Ref<GameObject> BuyPurchaseButton;  // pays with gold
    Ref<GameObject> BuySelectButton;    // equips
    ActionOnCLick Onclick = ActionOnCLick::ChangeMaterial;
    float SelectionSpeed = 5.0f;
    float DragSpeed = 1.0f;
    float RotationItem = 2.0f;
    Vector3 RotationVector{0, 1, 0};
    bool RotateItem = false;
    bool FrameCamera = false;
    int FirstItem = 1;
    Color LockMaterial{0.3f, 0.3f, 0.34f, 1.0f};
    std::string AnimToPlay;
    std::vector<Ref<GameObject>> Items;
    int IndexSelected = 0;
    Ref<Text> TextSelectedName, ItemData, ItemPrice, TextLevel, TextTotalCoins, TextSelected, TextError, TextTypVyberu;
    Ref<ItemsManager> current;
    int dmgData = 0;
    float angle = 0.0f, distance = 0.0f;

private:
    ItemsManager* selected() const;
    int count() const { return static_cast<int>(Items.size()); }
    // The stored "vyber" names this carousel (its name begins with that digit).
    bool isChosenCategory() const;
    void followPointer();
    void selectNearest();
    void tap(const Vector2& at);
    void easeToSelection();
    void frameSelection();

    SelectorType m_type = SelectorType::Circular;
    Vector3 m_linearVector{1, 0, 0};
    Ref<Camera> m_camera;
    Vector3 m_cameraStart;
    bool m_pending = false;  // easing towards the selected item
    // The press being followed: where it began, and the carousel's angles and position then.
    bool m_pressed = false, m_dragged = false;
    Vector2 m_pressAt;
    Vector3 m_pressAngles, m_pressPosition;
};

}  // namespace stin
