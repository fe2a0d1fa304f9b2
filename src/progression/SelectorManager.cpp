/*
 * Turns pointer, key and button input into a selected index, then shows that item's state and
 * moves the carousel to it. Whatever changes `IndexSelected` calls `UpdateValues`, which wraps the
 * index, rewrites labels and buttons and sets `m_pending`; `update` then eases the transform until
 * it snaps and clears the flag. A press is followed from its start to its release, where it
 * becomes either a drag, settled by `selectNearest`, or a tap. Buying and equipping first check
 * the stored category, then the item's lock.
 */
#include "progression/SelectorManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "progression/GameManagerSelector.h"
#include "progression/ItemsManager.h"
#include "progression/ShopRules.h"

namespace stin {

namespace {

constexpr float kButtonScale = 0.8f;
constexpr float kSnapDegrees = 0.05f;
constexpr float kSnapDistance = 0.05f;

// The shortest text that reads back as the same float: 3.2 as "3.2", 2 as "2".
std::string shortest(float v) {
    // The shortest form of a float takes far fewer than 32 characters, so the conversion's error
    // code is not looked at.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

void setText(const Ref<Text>& label, const std::string& s) {
    if (Text* t = label) t->text = s;
}

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The scale is set when hiding as well, so the button already has its size when something else
// shows it.
void showScaled(const Ref<GameObject>& o, bool on) {
    if (!o) return;
    o->setActive(on);
    o->transform().setLocalScale(Vector3::one() * kButtonScale);
}

Text* labelNamed(std::string_view name) {
    GameObject* o = World::current().find(name);
    return o ? o->getComponent<Text>() : nullptr;
}

}  // namespace

void SelectorManager::describe(TypeBuilder<SelectorManager>& t) {
    STIN_FIELDS(t, GlobalVariables, Menu, BuyPurchaseButton, BuySelectButton, Onclick, SelectionSpeed, DragSpeed,
                RotationItem, RotationVector, RotateItem, FrameCamera, FirstItem, LockMaterial, AnimToPlay, Items,
                IndexSelected, TextSelectedName, ItemData, ItemPrice, TextLevel, TextTotalCoins, TextSelected,
                TextError, TextTypVyberu, current, dmgData, angle, distance);
    t.range("Onclick", FieldRange::of(ActionOnCLick::ChangeMaterial, ActionOnCLick::SelectSelected));
    t.op("UpdateValues", &SelectorManager::UpdateValues)
        .op("Pressed", &SelectorManager::Pressed)
        .op("Purchase", &SelectorManager::Purchase)
        .op("Select", &SelectorManager::Select)
        .op("Action", &SelectorManager::Action)
        .op("SwapMaterial", &SelectorManager::SwapMaterial)
        .op("CheckLockItem", &SelectorManager::CheckLockItem)
        .op("dalsiVeci", &SelectorManager::dalsiVeci)
        .op("poChviliVypni", &SelectorManager::poChviliVypni)
        .op("back", &SelectorManager::back)
        .op("ResetPurchase", &SelectorManager::ResetPurchase);
}

// Null when the index is out of range, the slot is empty or the object has no `ItemsManager`;
// callers test for it instead of checking the index themselves.
ItemsManager* SelectorManager::selected() const {
    if (IndexSelected < 0 || IndexSelected >= count()) return nullptr;
    GameObject* item = Items[static_cast<std::size_t>(IndexSelected)];
    return item ? item->getComponent<ItemsManager>() : nullptr;
}

// With "vyber" stored as 2, a carousel object named "2 bows" matches and one named "1 swords" does
// not. Renaming the object in the scene therefore changes what it may sell.
bool SelectorManager::isChosenCategory() const {
    const std::string digit = std::to_string(Prefs::getInt("vyber"));
    return gameObject().name().starts_with(digit);
}

void SelectorManager::start() {
    // The layout is copied into this component because it is switched off below. Without one, the
    // carousel stays circular, keeps its own `Items` and has a `distance` of 0.
    SelectorEditor* layout = getComponent<SelectorEditor>();
    if (layout) {
        Items = layout->Items;
        m_linearVector = layout->LinearVector;
        m_type = layout->Type;
    }
    const int children = transform().childCount();
    // Whole-number division gives whole degrees: 6 children stand 60 apart, 7 stand 51 apart. No
    // children gives 0, which `selectNearest` tests before dividing.
    angle = children > 0 ? static_cast<float>(360 / children) : 0.0f;
    distance = (layout ? layout->Radius : 0.0f) * 0.5f;
    // Two of the labels decide whether the shop's text is present. The others may be missing,
    // since `setText` skips a null label.
    if (labelNamed("TextItemSelected") && labelNamed("ItemData")) {
        TextSelectedName = labelNamed("TextItemSelected");
        ItemData = labelNamed("ItemData");
        ItemPrice = labelNamed("ItemPrice");
        TextLevel = labelNamed("TextLevel");
        TextTotalCoins = labelNamed("TotalCoins");
        TextSelected = labelNamed("ItemDataSelected");
        TextError = labelNamed("ItemDataError");
        TextTypVyberu = labelNamed("ItemDataVyber");
        UpdateValues();
        // `UpdateValues` has just asked for easing; cancelling it keeps the carousel in its
        // starting pose until something is selected.
        m_pending = false;
    } else {
        Log::info("TextGUI not found");
    }
    if (layout) {
        m_camera = layout->MenuCamera;
        layout->setEnabled(false);
    }
    // Taken before `frameSelection` first moves the camera, because each later target is measured
    // from this position.
    if (Camera* c = m_camera) m_cameraStart = c->transform().position();
    CheckLockItem();
    if (m_type == SelectorType::Linear && children > 0) {
        // `FirstItem` counts from 1. Adding `children` before the second remainder keeps the index
        // from going negative: with 5 children, `FirstItem` 0 gives (-1 + 5) % 5 = 4.
        IndexSelected = ((FirstItem - 1) % children + children) % children;
        // The row slides backwards to bring an item to the front: a radius of 4 makes `distance`
        // 2, and index 3 puts the row at -6 times the vector.
        transform().setLocalPosition(m_linearVector * (distance * static_cast<float>(-IndexSelected)));
    }
}

void SelectorManager::update() {
    followPointer();
    // Easing waits while the pointer is held, otherwise it would pull against the drag.
    // `followPointer` ran first, so easing can begin in the frame of the release.
    if (m_pending && !Input::get().getPointer()) easeToSelection();
    // The turn goes round the middle of the bounding box, not the object's origin, so an item with
    // an off-centre origin spins in place.
    if (ItemsManager* item = selected(); item && RotateItem)
        item->transform().rotateAround(item->BoundingBox().center, RotationVector, RotationItem * Time::deltaTime * 10.0f);
    if (FrameCamera) frameSelection();
    Input& in = Input::get();
    if (in.getKeyDown(Key::LeftArrow) || in.getKeyDown(Key::DownArrow)) Pressed(false);
    if (in.getKeyDown(Key::RightArrow) || in.getKeyDown(Key::UpArrow)) Pressed(true);
}

void SelectorManager::followPointer() {
    const Input& in = Input::get();
    Transform& t = transform();
    if (in.getPointerDown()) {
        m_pressed = true;
        m_dragged = false;
        m_pressAt = in.pointerPosition();
        m_pressAngles = t.localEulerAngles();
        m_pressPosition = t.localPosition();
    }
    if (!m_pressed) return;
    // The drag with y up, as the carousel's rules measure it: the pointer reports y downward.
    const Vector2 now = in.pointerPosition();
    // Both parts are start minus current position. A press at x 300 dragged to 250 gives 50, so a
    // drag to the left is positive.
    const Vector2 drag{m_pressAt.x - now.x, now.y - m_pressAt.y};
    // Once set, the flag stays until the next press: a drag that returns to its starting point is
    // still no tap.
    m_dragged |= drag.x != 0.0f || drag.y != 0.0f;
    if (m_dragged) {
        if (m_type == SelectorType::Circular) {
            // The angle is worked out from the pose at the press, not added up frame by frame, so
            // the carousel follows the pointer back as well. The fixed step serves as a plain
            // scale factor here, which keeps the drag independent of the frame rate.
            t.setLocalEulerAngles({m_pressAngles.x, m_pressAngles.y + Time::fixedDeltaTime * drag.x * DragSpeed, m_pressAngles.z});
        } else {
            // The larger movement decides, so a row can be dragged either across or up and down.
            // At `DragSpeed` 1, 100 pixels to the left move it by -0.2 times the vector.
            const float d = std::abs(drag.x) >= std::abs(drag.y) ? drag.x : drag.y;
            t.setLocalPosition(m_pressPosition + m_linearVector * (d * DragSpeed * -0.002f));
        }
    }
    if (!in.getPointerUp()) return;
    m_pressed = false;
    if (m_dragged)
        selectNearest();
    else
        tap(now);
}

void SelectorManager::selectNearest() {
    if (count() == 0) return;
    if (m_type == SelectorType::Circular) {
        // Rounds to the closest step: with 6 items 60 degrees apart, 130 gives 2, and 350 rounds
        // to 6, which the remainder brings back to item 0.
        if (angle > 0.0f) IndexSelected = static_cast<int>(std::lround(transform().localEulerAngles().y / angle)) % count();
    } else if (distance > 0.0f) {
        // Along the axis on which the row mostly runs.
        const Vector3 v = m_linearVector, at = transform().localPosition();
        const int axis = std::abs(v.x) >= std::abs(v.y) && std::abs(v.x) >= std::abs(v.z) ? 0 : std::abs(v.y) >= std::abs(v.z) ? 1 : 2;
        // The largest component of the vector is the divisor, so a row along x alone does not
        // divide by its zero y or z.
        const float along = axis == 0 ? at.x / v.x : axis == 1 ? at.y / v.y : at.z / v.z;
        // A selected row sits at a negative offset, hence the absolute value. At `distance` 2, an
        // offset of -4.3 gives 2.15 and so item 2.
        const int index = static_cast<int>(std::lround(std::abs(along) / distance)) % count();
        if (index != 0) IndexSelected = index;
    }
    UpdateValues();
}

void SelectorManager::tap(const Vector2& at) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 from = cam->transform().position();
    // The pointer counts y downward and this conversion takes it upward, so y is turned over.
    // Depth 1 only gives the ray a direction away from the camera.
    const Vector3 through = cam->screenToWorldPoint({at.x, static_cast<float>(Screen::height()) - at.y, 1.0f});
    // The carousel is moved through its transform, so the colliders are brought up to date before
    // the ray is cast.
    Physics::syncTransforms();
    RaycastHit hit;
    if (!Physics::raycast(from, through - from, hit) || !hit.transform()) return;
    const GameObject* struck = &hit.transform()->gameObject();
    const Transform* parent = hit.transform()->parent();
    for (int i = 0; i < count(); ++i) {
        const GameObject* item = Items[static_cast<std::size_t>(i)];
        // The collider may sit on the item itself or on a direct child; anything deeper does not
        // count as the item.
        if (!item || (item != struck && (!parent || item != &parent->gameObject()))) continue;
        if (i != IndexSelected) {
            IndexSelected = i;
            UpdateValues();
            return;
        }
        Action();
        UpdateValues();
        // Written after `UpdateValues`, which sets the same label and would wipe the message.
        if (isLocked()) setText(ItemData, "Unlock First");
        return;
    }
}

void SelectorManager::easeToSelection() {
    Transform& t = transform();
    if (m_type == SelectorType::Circular) {
        const Quaternion target = Quaternion::euler(0.0f, static_cast<float>(IndexSelected) * angle, 0.0f);
        t.setLocalRotation(Quaternion::slerp(t.localRotation(), target, Time::deltaTime * SelectionSpeed));
        // Each step covers only a fraction of what is left, so the last bit is closed by a snap.
        // Without it, `m_pending` would stay set long after the movement is visible.
        if (Quaternion::angle(t.localRotation(), target) <= kSnapDegrees) {
            t.setLocalRotation(target);
            m_pending = false;
        }
        return;
    }
    const Vector3 target = m_linearVector * (distance * static_cast<float>(-IndexSelected));
    // The cap of 1 stops a long step or a high speed from carrying the row past its target.
    const Vector3 at = Vector3::lerp(t.localPosition(), target, std::min(1.0f, Time::fixedDeltaTime * SelectionSpeed));
    const Vector3 gap = target - at;
    if (std::abs(gap.x) <= kSnapDistance && std::abs(gap.y) <= kSnapDistance && std::abs(gap.z) <= kSnapDistance) {
        t.setLocalPosition(target);
        m_pending = false;
    } else {
        t.setLocalPosition(at);
    }
}

// The camera rises or sinks with the selected item's middle, so a tall item is seen whole.
void SelectorManager::frameSelection() {
    Camera* c = m_camera;
    ItemsManager* item = selected();
    if (!c || !item) return;
    const Vector3 shift = item->BoundingBox().center - transform().position();
    // Only the height follows the item: a middle 1.5 above the carousel's origin puts the camera
    // 1.5 above its starting height, with x and z unchanged.
    const Vector3 target = m_cameraStart + Vector3(0.0f, shift.y, 0.0f);
    c->transform().setPosition(Vector3::lerp(c->transform().position(), target, std::min(1.0f, Time::deltaTime * 5.0f)));
}

void SelectorManager::UpdateValues() {
    if (count() == 0) return;
    // Stepping past either end wraps round: with 5 items, 5 becomes 0 and -1 becomes 4. `Pressed`
    // relies on this and does no check of its own.
    if (IndexSelected >= count()) IndexSelected = 0;
    if (IndexSelected < 0) IndexSelected = count() - 1;
    m_pending = true;
    GameObject* item = Items[static_cast<std::size_t>(IndexSelected)];
    if (item) setText(TextSelectedName, item->name());
    GameManagerSelector* shop = GlobalVariables;
    if (shop) {
        // The cap is written back to the shop object, so later level checks see the capped value
        // too.
        shop->Level = std::min(shop->Level, kShopLevelCap);
        setText(TextLevel, "LVL " + shortest(shop->Level));
    }
    const int gold = Prefs::getInt("gold");
    setText(TextTotalCoins, std::to_string(gold) + " gold");
    ItemsManager* data = selected();
    current = data;
    if (!data) return;
    if (data->ItemData != 0) {
        setText(TextSelected, "Damage " + std::to_string(data->ItemData));
        dmgData = data->ItemData;
    }
    const float level = shop ? shop->Level : 0.0f;
    // The level matters only while the item is locked; an owned item stays usable below its level.
    if (level < static_cast<float>(data->AvailableAtLvl) && data->Locked) {
        setText(ItemData, "Available at level " + std::to_string(data->AvailableAtLvl));
        show(BuySelectButton, false);
    } else {
        setText(ItemData, "");
        show(BuySelectButton, true);
    }
    if (data->Locked) {
        setText(ItemPrice, "Price " + std::to_string(data->value) + " gold");
        if (data->value <= gold) {
            show(BuySelectButton, false);
            showScaled(BuyPurchaseButton, true);
        } else {
            show(BuyPurchaseButton, false);
        }
    } else {
        setText(ItemPrice, "");
        show(BuySelectButton, true);
        showScaled(BuyPurchaseButton, false);
    }
}

void SelectorManager::Pressed(bool right) {
    IndexSelected += right ? 1 : -1;
    UpdateValues();
}

void SelectorManager::Purchase() {
    if (!isChosenCategory()) return;
    ItemsManager* item = selected();
    GameManagerSelector* shop = GlobalVariables;
    if (!item || !shop) return;
    // An empty string means the purchase may go ahead; otherwise the text is the reason shown to
    // the player, and nothing has been changed yet.
    const std::string refusal = purchaseRefusal(shop->Coins, item->value, !item->Locked, shop->Level, item->AvailableAtLvl);
    if (!refusal.empty()) {
        setText(ItemData, refusal);
        return;
    }
    const int vyber = Prefs::getInt("vyber");
    shop->markOwned(vyber, IndexSelected);
    shop->ulozitPole();
    item->Locked = false;
    item->SetNewMaterial(true);
    shop->Purchase(item->value);
    // Runs last because it reads the lock and the stored gold afresh, and switches the controls
    // from buying to equipping.
    UpdateValues();
}

void SelectorManager::Select() {
    if (!isChosenCategory()) return;
    // A refusal stays in the shop with a message, while a successful equip leaves for the main
    // menu.
    if (isLocked()) {
        setText(ItemData, "Unlock first");
        return;
    }
    equipLoadout(Prefs::getInt("vyber"), IndexSelected, dmgData);
    SceneManager::get().loadScene("mainMenu");
}

bool SelectorManager::isLocked() const {
    const ItemsManager* item = selected();
    return item && item->Locked;
}

void SelectorManager::Action() {
    // For a locked item, the material and animation actions do nothing; `Select` answers with a
    // message instead.
    switch (Onclick) {
        case ActionOnCLick::ChangeMaterial: SwapMaterial(true); break;
        case ActionOnCLick::PlayAnimation: {
            ItemsManager* item = selected();
            Animation* anim = item ? item->gameObject().getComponentInChildren<Animation>() : nullptr;
            if (!anim || item->Locked) break;
            // An item's own animation takes precedence and fades in over 0.2 s; the shared
            // `AnimToPlay` fades in over 0.05 s.
            if (!item->CustomAnimation.empty())
                anim->crossFade(item->CustomAnimation, 0.2f);
            else
                anim->crossFade(AnimToPlay, 0.05f);
            break;
        }
        case ActionOnCLick::SelectSelected: Select(); break;
    }
}

void SelectorManager::SwapMaterial(bool next) {
    ItemsManager* item = selected();
    if (item && !item->Locked) item->SetNewMaterial(next);
}

void SelectorManager::CheckLockItem() {
    for (const Ref<GameObject>& o : Items) {
        ItemsManager* item = o ? o->getComponent<ItemsManager>() : nullptr;
        // Picks out owned items still shown in the lock colour and gives them their first look, so
        // an earlier purchase does not appear locked.
        if (!item || item->Locked || !(item->shown == LockMaterial)) continue;
        item->materialSelected = 0;
        if (!item->Materials.empty()) item->showLook(item->Materials.front());
    }
}

void SelectorManager::dalsiVeci() {
    // With nothing selected, the shop keeps its previous `ItemSelected`; the switch to `Menu`
    // happens either way.
    if (GameManagerSelector* shop = GlobalVariables; shop && selected()) shop->ItemSelected = &selected()->gameObject();
    gameObject().setActive(false);
    if (GameObject* canvas = World::current().find("CanvasSelector")) canvas->setActive(false);
    show(Menu, true);
}

void SelectorManager::poChviliVypni() { setText(TextError, ""); }

void SelectorManager::back() { SceneManager::get().loadScene("mainMenu"); }

void SelectorManager::ResetPurchase() {
    GameManagerSelector* shop = GlobalVariables;
    if (!shop) return;
    shop->ResetPurshase();
    // The level is read after the shop's reset, so items are locked against the new value: at
    // level 2, one available from level 3 is locked.
    for (const Ref<GameObject>& o : Items)
        if (ItemsManager* item = o ? o->getComponent<ItemsManager>() : nullptr;
            item && static_cast<float>(item->AvailableAtLvl) > shop->Level)
            item->Locked = true;
    UpdateValues();
}

STIN_REGISTER_COMPONENT(SelectorManager)

}  // namespace stin
