/*
 * Builds the whole settings panel in code when the component starts and keeps it hidden until
 * `Open`. Buttons and sliders call the page's operations by name with a text argument. An
 * operation on `PlayerSettings` copies the current settings, edits the copy and hands it to
 * `Settings::change`, and where a row's text depends on it, `refresh` rewrites the rows. Rebinding
 * a key spans several frames: `Rebind` stores the slot in `m_waiting`, and a key, a mouse button
 * or a cancel empties it again.
 */
#include "progression/SettingsPage.h"

#include <array>
#include <utility>

#include "platform/app/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/VolumeSlider.h"

namespace stin {

// Apart from `Open`, these names are the strings `build` gives to its buttons and sliders. The
// calls go by name, so renaming an operation means changing both places.
void SettingsPage::describe(TypeBuilder<SettingsPage>& t) {
    t.op("Open", &SettingsPage::Open)
        .op("Back", &SettingsPage::Back)
        .op("Tab", &SettingsPage::Tab)
        .op("Rebind", &SettingsPage::Rebind)
        .op("MouseButton", &SettingsPage::MouseButton)
        .op("PadNext", &SettingsPage::PadNext)
        .op("Toggle", &SettingsPage::Toggle)
        .op("LookHorizontal", &SettingsPage::LookHorizontal)
        .op("LookVertical", &SettingsPage::LookVertical)
        .op("TouchSize", &SettingsPage::TouchSize)
        .op("TouchOpacity", &SettingsPage::TouchOpacity)
        .op("ResetDefaults", &SettingsPage::ResetDefaults);
}

namespace {

// Canvas units: the page fits the menus' 760 x 720 reference.
constexpr float kWidth = 740.0f, kHeight = 700.0f;
constexpr float kRowHeight = 34.0f, kRowGap = 38.0f;
// Tighter, so that every key action fits two columns between the message line and the buttons.
constexpr float kKeyRowHeight = 30.0f, kKeyRowGap = 32.0f;
constexpr Color kPanel{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Color kChosenTab{1.0f, 0.8f, 0.2f, 1.0f};
// Also the colour of a tab that is not chosen; `Tab` paints it back.
constexpr Color kButton{0.85f, 0.86f, 0.9f, 0.92f};
constexpr Color kDark{0.1f, 0.1f, 0.14f, 1.0f};

struct Label {
    std::string_view slot, text;
};
// The first text must equal a slot name from `KeyBindings::keySlots`, and the second is what the
// player reads. A slot with no entry still gets a row, labelled with its raw name by `labelOf`.
constexpr std::array<Label, 28> kKeyLabels{{
    {"Forward", "Forward"}, {"Back", "Back"}, {"Left", "Left"}, {"Right", "Right"},
    {"ForwardAlt", "Forward (2nd)"}, {"BackAlt", "Back (2nd)"}, {"LeftAlt", "Left (2nd)"},
    {"RightAlt", "Right (2nd)"}, {"Jump", "Jump"}, {"Attack", "Attack"}, {"AttackMouse", "Attack (2nd)"},
    {"Secondary", "Secondary"}, {"SecondaryMouse", "Secondary (2nd)"}, {"Star", "Throwing star"},
    {"Climb", "Climb"}, {"Sprint", "Sprint"}, {"Walk", "Walk"}, {"Sneak", "Sneak"},
    {"WeaponKind", "Weapon kind"}, {"Pause", "Pause"}, {"FreeMouse", "Free the mouse"},
    {"FullScreen", "Full screen"}, {"FrameStats", "Frame rate"}, {"PullLever", "Pull a lever"},
    {"PushButton", "Push a button"}, {"Dance1", "Dance 1"}, {"Dance2", "Dance 2"}, {"Dance3", "Dance 3"},
}};
constexpr std::array<Label, 12> kPadLabels{{
    {"Jump", "Jump"}, {"Attack", "Attack"}, {"Climb", "Climb"}, {"ScreenButton", "Screen buttons"},
    {"Sword", "Sword"}, {"Bow", "Bow"}, {"Pause", "Pause"}, {"Back", "Back"},
    {"MenuUp", "Menu up"}, {"MenuDown", "Menu down"}, {"MenuLeft", "Menu left"}, {"MenuRight", "Menu right"},
}};
// The order in which `Toggle` steps through the caps; 0 means no cap.
constexpr std::array<int, 6> kFrameCaps{0, 30, 60, 120, 144, 240};

std::string labelOf(const auto& labels, std::string_view slot) {
    for (const Label& l : labels)
        if (l.slot == slot) return std::string(l.text);
    return std::string(slot);
}

std::string keyText(Key k) {
    switch (k) {
        case Key::Mouse0: return "Left mouse";
        case Key::Mouse1: return "Right mouse";
        case Key::Mouse2: return "Middle mouse";
        default: break;
    }
    std::string name(keyName(k));
    // Digit keys lose their prefix, so "Alpha5" is shown as "5".
    if (name.starts_with("Alpha")) return name.substr(5);
    return name;
}

GameObject* rect(Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* o = World::current().createObject(name, parent);
    auto* r = o->addComponent<RectTransform>();
    r->anchoredPosition = at;
    r->sizeDelta = size;
    return o;
}

Text* text(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& s, int fontSize,
           TextAnchor align, Color color = Color::white()) {
    GameObject* o = rect(parent, name, at, size);
    auto* t = o->addComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    return t;
}

// A button with its label; a press calls `op` on the page with `arg`.
Text* button(GameObject& page, Transform* parent, const std::string& name, Vector2 at, Vector2 size,
             const std::string& label, const char* op, const std::string& arg, PadBinding pad = PadBinding::None) {
    GameObject* o = rect(parent, name, at, size);
    o->addComponent<Image>()->color = kButton;
    auto* b = o->addComponent<Button>();
    // Target, operation and argument are parallel lists with one entry each; the same position in
    // the three makes up one call.
    b->onClickTargets = {&page};
    b->onClickOps = {op};
    b->onClickArgs = {arg};
    b->padButton = pad;
    // Anchors from 0 to 1 with no size of its own stretch the label over the whole button. The
    // label is what gets returned, since `refresh` rewrites its text later.
    auto* r = rect(&o->transform(), "Label", {0, 0}, {0, 0})->getComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    Text* t = r->gameObject().addComponent<Text>();
    t->text = label;
    t->fontSize = 20;
    t->bold = true;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = kDark;
    return t;
}

Slider* slider(GameObject& page, Transform* parent, const std::string& name, float y, const std::string& label,
               float lo, float hi, const char* op) {
    text(parent, name + "Label", {-170, y}, {300, kRowHeight}, label, 22, TextAnchor::MiddleRight);
    GameObject* o = rect(parent, name, {170, y}, {300, 30});
    auto* s = o->addComponent<Slider>();
    s->minValue = lo;
    s->maxValue = hi;
    // Without an operation the slider is left unconnected, and the caller fills in the three
    // lists, as the volume rows do.
    if (op) {
        s->onValueChangedTargets = {&page};
        s->onValueChangedOps = {op};
        s->onValueChangedArgs = {""};
    }
    return s;
}

// Fills the left column from the top, then the right one. With 14 to a column, a top of 200 and a
// gap of 32, row 15 lands at x 182 and y 200 - 32 = 168. Two columns are all it knows: with more
// than twice `perColumn` rows, the extra ones would lie on top of the right column.
Vector2 column(std::size_t i, std::size_t perColumn, float top = 190.0f, float gap = kRowGap) {
    const float x = i < perColumn ? -182.0f : 182.0f;
    return {x, top - static_cast<float>(i % perColumn) * gap};
}

}  // namespace

void SettingsPage::start() {
    // The panel is built once and hidden afterwards, so `Open` only has to show and refill it.
    build();
    if (GameObject* p = panel()) p->setActive(false);
}

GameObject* SettingsPage::panel() const { return m_panel; }

void SettingsPage::build() {
    GameObject& page = gameObject();
    GameObject* p = rect(&transform(), "SettingsPanel", {0, 0}, {kWidth, kHeight});
    p->addComponent<Image>()->color = kPanel;
    m_panel = p;
    Transform* root = &p->transform();
    text(root, "Header", {0, 318}, {500, 50}, "Settings", 36, TextAnchor::MiddleCenter)->bold = true;
    const char* tabs[] = {"Keys", "Gamepad", "Look and sound", "Display"};
    // The four tabs are 184 apart, at x -276, -92, 92 and 276. `button` returns the label, so the
    // chain climbs to its parent to keep the button's image, which `Tab` recolours.
    for (int i = 0; i < 4; ++i)
        m_tabs.push_back(button(page, root, std::string("Tab") + tabs[i], {-276.0f + 184.0f * static_cast<float>(i), 264},
                                {176, 42}, tabs[i], "Tab", std::to_string(i))
                             ->transform()
                             .parent()
                             ->gameObject()
                             .getComponent<Image>());
    m_message = text(root, "Message", {0, 222}, {700, 40}, "", 19, TextAnchor::MiddleCenter, {1.0f, 0.85f, 0.4f, 1.0f});

    // Pages are stored in the order they are made, and `Tab` picks them by index. The calls below
    // must therefore follow the order of `tabs`, or a tab would open another page.
    auto makePage = [&](const char* name) {
        GameObject* o = rect(root, name, {0, -20}, {kWidth, 480});
        m_pages.push_back(o);
        return &o->transform();
    };
    Transform* keys = makePage("KeysPage");
    // One row for each slot the bindings define, so a new slot appears without a change here. The
    // label starts empty and `refresh` fills it; the slot is kept beside it to look up the
    // binding.
    for (std::size_t i = 0; i < KeyBindings::keySlots().size(); ++i) {
        const std::string slot(KeyBindings::keySlots()[i].name);
        m_keyRows.emplace_back(slot, button(page, keys, "Key" + slot, column(i, 14, 200.0f, kKeyRowGap), {356, kKeyRowHeight}, "", "Rebind", slot));
    }
    Transform* pad = makePage("GamepadPage");
    for (std::size_t i = 0; i < KeyBindings::padSlots().size(); ++i) {
        const std::string slot(KeyBindings::padSlots()[i].name);
        m_padRows.emplace_back(slot, button(page, pad, "Pad" + slot, column(i, 6), {356, kRowHeight}, "", "PadNext", slot));
    }
    Transform* look = makePage("LookPage");
    m_horizontal = slider(page, look, "HorizontalFreeLook", 180, "Look sensitivity, sideways", 0.2f, 3.0f, "LookHorizontal");
    m_vertical = slider(page, look, "VerticalFreeLook", 130, "Look sensitivity, up and down", 0.2f, 3.0f, "LookVertical");
    m_toggleRows.emplace_back("invert_y", button(page, look, "InvertY", {0, 76}, {420, kRowHeight}, "", "Toggle", "invert_y"));
    for (const auto& [key, y] : {std::pair{VolumeSlider::kMusicKey, 10.0f}, std::pair{VolumeSlider::kSoundKey, -40.0f}}) {
        Slider* s = slider(page, look, std::string(key) + "Volume", y, key, 0.0f, 1.0f, nullptr);
        // Its own component stores and applies the volume, as on the other options pages.
        auto* v = s->gameObject().addComponent<VolumeSlider>();
        v->key = key;
        // The call goes to the slider's own object rather than the page, because the operation
        // belongs to the `VolumeSlider` just added there.
        s->onValueChangedTargets = {&s->gameObject()};
        s->onValueChangedOps = {"SetVolume"};
        s->onValueChangedArgs = {""};
    }
    Transform* display = makePage("DisplayPage");
    const char* toggles[] = {"fullscreen", "vsync", "max_fps"};
    for (int i = 0; i < 3; ++i)
        m_toggleRows.emplace_back(toggles[i], button(page, display, std::string("Toggle") + toggles[i],
                                                     {0, 180.0f - 50.0f * static_cast<float>(i)}, {420, kRowHeight}, "",
                                                     "Toggle", toggles[i]));
    m_touchSize = slider(page, display, "TouchSize", 10, "Touch controls' size", PlayerSettings::kMinTouchSize,
                         PlayerSettings::kMaxTouchSize, "TouchSize");
    m_touchOpacity = slider(page, display, "TouchOpacity", -40, "Touch controls' opacity", PlayerSettings::kMinTouchOpacity,
                            PlayerSettings::kMaxTouchOpacity, "TouchOpacity");

    // This row and the waiting row below share one place at the bottom, and only one of them is
    // meant to be active: `Rebind` swaps them and `refresh` swaps them back.
    m_idleButtons.push_back(rect(root, "Buttons", {0, -305}, {kWidth, 50}));
    Transform* idle = &m_idleButtons.back()->transform();
    button(page, idle, "ResetDefaults", {-150, 0}, {280, 46}, "Reset to defaults", "ResetDefaults", "");
    button(page, idle, "Back", {150, 0}, {280, 46}, "Back", "Back", "", PadBinding::Back);
    GameObject* waiting = rect(root, "Waiting", {0, -305}, {kWidth, 50});
    m_waitButtons.push_back(waiting);
    const char* mice[] = {"Left mouse", "Right mouse", "Middle mouse"};
    for (int i = 0; i < 3; ++i)
        button(page, &waiting->transform(), std::string("Mouse") + std::to_string(i), {-270.0f + 180.0f * static_cast<float>(i), 0},
               {170, 46}, mice[i], "MouseButton", std::to_string(i));
    // The argument -1 lies outside the three mouse buttons, which `MouseButton` treats as a
    // cancel.
    button(page, &waiting->transform(), "Cancel", {270, 0}, {170, 46}, "Cancel", "MouseButton", "-1", PadBinding::Back);
    waiting->setActive(false);
    // Comes last because it needs the lists of pages and tabs filled; it leaves the keys page
    // showing.
    Tab(0);
}

void SettingsPage::Open() {
    GameObject* p = panel();
    if (!p) return;
    p->setActive(true);
    // A wait left from an earlier visit is dropped before `refresh`, which shows the idle buttons
    // again. The tab chosen last stays open.
    m_waiting.clear();
    say("");
    refresh();
}

bool SettingsPage::holdsBackKey() const {
    const GameObject* p = panel();
    // Still true in the frame that closed the page, so whoever asks later in that frame knows the
    // same key press has already been used.
    return (p && p->activeInHierarchy()) || m_closedFrame == Time::frameCount;
}

void SettingsPage::Back() {
    m_waiting.clear();
    m_closedFrame = Time::frameCount;
    if (GameObject* p = panel()) p->setActive(false);
}

void SettingsPage::Tab(int page) {
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (GameObject* o = m_pages[i]) o->setActive(static_cast<int>(i) == page);
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (Image* im = m_tabs[i]) im->color = static_cast<int>(i) == page ? kChosenTab : kButton;
}

void SettingsPage::say(const std::string& s) {
    if (Text* t = m_message) t->text = s;
}

// Starts the wait for a new binding; an unknown slot is ignored. Any press still stored is thrown
// away first, since `update` would otherwise take it as the player's answer. The bottom row then
// changes to the mouse buttons and Cancel.
void SettingsPage::Rebind(const std::string& slot) {
    if (!KeyBindings().key(slot)) return;
    m_waiting = slot;
    Input::get().takePressedKey();  // the press that chose the row
    say("Press the new key for " + labelOf(kKeyLabels, slot) + ", or pick a mouse button (Escape cancels)");
    for (const Ref<GameObject>& o : m_idleButtons)
        if (GameObject* g = o) g->setActive(false);
    for (const Ref<GameObject>& o : m_waitButtons)
        if (GameObject* g = o) g->setActive(true);
}

void SettingsPage::MouseButton(int b) {
    if (m_waiting.empty()) return;
    // Cancel and the Escape key both arrive here as -1. The wait ends, the prompt is cleared and
    // the binding stays as it was.
    if (b < 0 || b > 2) {
        m_waiting.clear();
        say("");
        refresh();
        return;
    }
    // Relies on the three mouse keys following each other in `Key`: 2 added to `Mouse0` gives
    // `Mouse2`.
    bindKey(static_cast<int>(Key::Mouse0) + b);
}

void SettingsPage::update() {
    // A menu's canvas turns Escape into its back button; over the HUD, which has no keyboard
    // navigation, the page reads it itself.
    if (m_waiting.empty() && holdsBackKey() && !CanvasSystem::keyboardNavigation() &&
        Input::get().getKeyDown(Key::Escape)) {
        Back();
        return;
    }
    // From here on a slot is waiting for its key. The Escape check above is skipped during a wait,
    // so Escape ends the wait and leaves the page open.
    if (m_waiting.empty()) return;
    const Key k = Input::get().takePressedKey();
    // `Key::Count` stands for no press, so the wait goes on into the next frame.
    if (k == Key::Count) return;
    if (k == Key::Escape) {
        MouseButton(-1);
        return;
    }
    bindKey(static_cast<int>(k));
}

void SettingsPage::bindKey(int key) {
    // Takes the slot and empties `m_waiting` in one step, so `update` is back to its idle
    // behaviour whatever follows.
    const std::string slot = std::exchange(m_waiting, std::string());
    PlayerSettings s = Settings::get().current();
    const Key k = static_cast<Key>(key);
    // The result names the slot that held this key before, or is empty when there was none. That
    // slot receives another key in the exchange, and the message tells the player which one.
    const std::string swapped = s.bindings.bindKey(slot, k);
    Settings::get().change(s);
    std::string line = labelOf(kKeyLabels, slot) + " is now " + keyText(k);
    if (!swapped.empty())
        line += "; " + keyText(k) + " was " + labelOf(kKeyLabels, swapped) + ", which is now " +
                keyText(*s.bindings.key(swapped));
    say(line);
    refresh();
}

void SettingsPage::PadNext(const std::string& slot) {
    PlayerSettings s = Settings::get().current();
    const std::optional<PadButton> now = s.bindings.pad(slot);
    if (!now) return;
    // The bindable buttons in order, from the one after the current.
    PadButton next = *now;
    // The remainder keeps the value below `PadButton::Other`, so stepping past the last button
    // starts again at 0. Buttons without a name are passed over; if no other has one, the loop
    // comes back round to the current button, provided that is a named one.
    do next = static_cast<PadButton>((static_cast<int>(next) + 1) % static_cast<int>(PadButton::Other));
    while (KeyBindings::padName(next).empty());
    const std::string swapped = s.bindings.bindPad(slot, next);
    Settings::get().change(s);
    std::string line = labelOf(kPadLabels, slot) + " is now " + std::string(KeyBindings::padName(next));
    if (!swapped.empty())
        line += "; " + labelOf(kPadLabels, swapped) + " moved to " + std::string(KeyBindings::padName(*s.bindings.pad(swapped)));
    say(line);
    refresh();
}

void SettingsPage::Toggle(const std::string& setting) {
    // Edits a copy, so an unknown setting name can return below with nothing stored.
    PlayerSettings s = Settings::get().current();
    if (setting == "invert_y") s.invertY = !s.invertY;
    else if (setting == "fullscreen") s.fullscreen = !s.fullscreen;
    else if (setting == "vsync") s.vsync = !s.vsync;
    else if (setting == "max_fps") {
        std::size_t i = 0;
        while (i < kFrameCaps.size() && kFrameCaps[i] != s.maxFps) ++i;
        // Steps to the next cap and wraps at the end: 60 becomes 120, and 240 becomes 0. A value
        // not in the list, such as 75, runs the search to the end and also becomes 0.
        s.maxFps = kFrameCaps[i + 1 < kFrameCaps.size() ? i + 1 : 0];
    } else {
        return;
    }
    Settings::get().change(s);
    refresh();
}

// The two look sensitivities go straight to the store and are no part of the `PlayerSettings`
// copy, which is why `refresh` reads them back from `Prefs`.
void SettingsPage::LookHorizontal(float v) { Prefs::setFloat("HorizontalFreeLook", v); }
void SettingsPage::LookVertical(float v) { Prefs::setFloat("VerticalFreeLook", v); }

void SettingsPage::TouchSize(float v) {
    PlayerSettings s = Settings::get().current();
    // An unchanged value stops here, so the settings are not applied again for nothing. No
    // `refresh` is needed after a change, as the slider already shows its own value.
    if (s.touchSize == v) return;
    s.touchSize = v;
    Settings::get().change(s);
}

void SettingsPage::TouchOpacity(float v) {
    PlayerSettings s = Settings::get().current();
    if (s.touchOpacity == v) return;
    s.touchOpacity = v;
    Settings::get().change(s);
}

void SettingsPage::ResetDefaults() {
    // A reset during a rebind also drops the wait, so the next key press is not bound over the
    // fresh defaults.
    m_waiting.clear();
    Settings::get().change(Settings::get().defaults());
    say("Bindings, display and touch controls are back to their defaults");
    refresh();
}

// Brings each row in line with the settings in force and ends the waiting look of the bottom row.
// The message line is left alone, so a caller may write its message before or after.
void SettingsPage::refresh() {
    const PlayerSettings& s = Settings::get().current();
    // The bindings are dereferenced without a test. That holds as long as the row's slot comes
    // from the bindings' own list, as `build` arranges; a row added by hand needs a slot the
    // bindings know.
    for (auto& [slot, label] : m_keyRows)
        if (Text* t = label) t->text = labelOf(kKeyLabels, slot) + ": " + keyText(*s.bindings.key(slot));
    for (auto& [slot, label] : m_padRows)
        if (Text* t = label) t->text = labelOf(kPadLabels, slot) + ": " + std::string(KeyBindings::padName(*s.bindings.pad(slot)));
    for (auto& [setting, label] : m_toggleRows) {
        Text* t = label;
        if (!t) continue;
        if (setting == "invert_y") t->text = std::string("Invert up and down: ") + (s.invertY ? "on" : "off");
        if (setting == "fullscreen") t->text = std::string("Display: ") + (s.fullscreen ? "full screen" : "window");
        if (setting == "vsync") t->text = std::string("Vsync: ") + (s.vsync ? "on" : "off");
        if (setting == "max_fps")
            t->text = "Frame-rate cap: " + (s.maxFps > 0 ? std::to_string(s.maxFps) + " a second" : std::string("none"));
    }
    // Set without notifying, otherwise filling the sliders would call the page's own handlers and
    // store values the player had not touched.
    if (Slider* x = m_horizontal) x->setValueWithoutNotify(Prefs::getFloat("HorizontalFreeLook"));
    if (Slider* x = m_vertical) x->setValueWithoutNotify(Prefs::getFloat("VerticalFreeLook"));
    if (Slider* x = m_touchSize) x->setValueWithoutNotify(s.touchSize);
    if (Slider* x = m_touchOpacity) x->setValueWithoutNotify(s.touchOpacity);
    // Each finished or cancelled rebind passes through here, which is what brings back the reset
    // and back buttons.
    for (const Ref<GameObject>& o : m_idleButtons)
        if (GameObject* g = o) g->setActive(true);
    for (const Ref<GameObject>& o : m_waitButtons)
        if (GameObject* g = o) g->setActive(false);
}

STIN_REGISTER_COMPONENT(SettingsPage)

}  // namespace stin
