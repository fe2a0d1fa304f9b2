/*
 * Keeps two lists, the pressed key of each key slot and the pressed button of each pad slot, and
 * derives from them the maps that gameKey and gamePad read. A bind finds its slot by name, swaps
 * with the slot that held the value before, if there is one, and has remap rebuild both maps. A
 * position in a slot table is also the position in its bound list, so the two must keep the same
 * length and order.
 */
#include "platform/input/KeyBindings.h"

#include <algorithm>

namespace stin {

// The game keys must differ from one another: the constructor copies them as the default bindings,
// and permutation needs a bound list without duplicates.
const std::vector<KeyBindings::KeySlot>& KeyBindings::keySlots() {
    static const std::vector<KeySlot> slots{
        {"Forward", Key::W},          {"Back", Key::S},
        {"Left", Key::A},             {"Right", Key::D},
        {"ForwardAlt", Key::UpArrow}, {"BackAlt", Key::DownArrow},
        {"LeftAlt", Key::LeftArrow},  {"RightAlt", Key::RightArrow},
        {"Jump", Key::Space},         {"Attack", Key::LeftControl},
        {"AttackMouse", Key::Mouse0}, {"Secondary", Key::LeftAlt},
        {"SecondaryMouse", Key::Mouse1}, {"Star", Key::T},
        {"Climb", Key::E},            {"Sprint", Key::LeftShift},
        {"Walk", Key::X},             {"Sneak", Key::V},
        {"WeaponKind", Key::Q},       {"Pause", Key::Escape},
        {"FreeMouse", Key::Tab},      {"FullScreen", Key::F11},
        {"FrameStats", Key::F3},      {"PullLever", Key::B},
        {"PushButton", Key::N},       {"Dance1", Key::G},
        {"Dance2", Key::H},           {"Dance3", Key::J},
    };
    return slots;
}

const std::vector<KeyBindings::PadSlot>& KeyBindings::padSlots() {
    using P = PadButton;
    static const std::vector<PadSlot> slots{
        {"Jump", P::South},          {"Attack", P::West},  {"Climb", P::East},  {"ScreenButton", P::North},
        {"Sword", P::LeftShoulder}, {"Bow", P::RightShoulder}, {"Pause", P::Start}, {"Back", P::Back},
        {"MenuUp", P::DPadUp},      {"MenuDown", P::DPadDown}, {"MenuLeft", P::DPadLeft}, {"MenuRight", P::DPadRight},
    };
    return slots;
}

namespace {
constexpr std::array<std::pair<PadButton, std::string_view>, 12> kPadNames{{
    {PadButton::South, "South"},
    {PadButton::East, "East"},
    {PadButton::West, "West"},
    {PadButton::North, "North"},
    {PadButton::LeftShoulder, "LeftShoulder"},
    {PadButton::RightShoulder, "RightShoulder"},
    {PadButton::Start, "Start"},
    {PadButton::Back, "Back"},
    {PadButton::DPadUp, "DPadUp"},
    {PadButton::DPadDown, "DPadDown"},
    {PadButton::DPadLeft, "DPadLeft"},
    {PadButton::DPadRight, "DPadRight"},
}};

// The map from pressed to game values: each slot's bound value gives its game value, and the values
// that no slot binds any more take, in order, the game values that no bound value gives.
template <typename T, std::size_t N>
void permutation(const std::vector<T>& game, const std::vector<T>& bound, std::array<T, N>& map) {
    // Values in neither list keep their own meaning; PadButton::Other stays itself this way.
    for (std::size_t i = 0; i < N; ++i) map[i] = static_cast<T>(i);
    std::vector<T> freed, unclaimed;
    for (T g : game)
        if (std::find(bound.begin(), bound.end(), g) == bound.end()) freed.push_back(g);
    // Both lists hold one distinct value per slot, so as many values are freed as are unclaimed,
    // and the last loop can pair them by index. With Climb moved from E to a key outside the
    // table, freed holds E and unclaimed holds the new key: the new key reads as E, and E reads as
    // the new key.
    for (T b : bound)
        if (std::find(game.begin(), game.end(), b) == game.end()) unclaimed.push_back(b);
    for (std::size_t i = 0; i < game.size(); ++i) map[static_cast<std::size_t>(bound[i])] = game[i];
    for (std::size_t i = 0; i < freed.size(); ++i) map[static_cast<std::size_t>(freed[i])] = unclaimed[i];
}

template <typename Slots>
std::optional<std::size_t> slotIndex(const Slots& slots, std::string_view name) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return i;
    return std::nullopt;
}

template <typename Slots, typename T>
std::string bind(const Slots& slots, std::vector<T>& bound, std::string_view slot, T pressed) {
    const std::optional<std::size_t> i = slotIndex(slots, slot);
    // An unknown slot gives the same empty result as a free key, so the caller can't tell them
    // apart by it.
    if (!i) return {};
    const auto held = std::find(bound.begin(), bound.end(), pressed);
    std::string swapped;
    // Binding a slot to the value it already has is no swap. Otherwise the old holder must take
    // this slot's value before that is overwritten below: Climb (E) bound to Space leaves Jump on
    // E and returns "Jump", so no value is held twice.
    if (held != bound.end() && static_cast<std::size_t>(held - bound.begin()) != *i) {
        *held = bound[*i];
        swapped = std::string(slots[static_cast<std::size_t>(held - bound.begin())].name);
    }
    bound[*i] = pressed;
    return swapped;
}
}  // namespace

std::string_view KeyBindings::padName(PadButton b) {
    for (const auto& [button, name] : kPadNames)
        if (button == b) return name;
    return {};
}

std::optional<PadButton> KeyBindings::padFromName(std::string_view name) {
    for (const auto& [button, n] : kPadNames)
        if (n == name) return button;
    return std::nullopt;
}

KeyBindings::KeyBindings() {
    for (const KeySlot& s : keySlots()) m_keys.push_back(s.game);
    for (const PadSlot& s : padSlots()) m_pads.push_back(s.game);
    // Bound and game values are still equal here, so both maps start out as the identity.
    remap();
}

// Gives the key the player presses for the slot, not the one the game reads.
std::optional<Key> KeyBindings::key(std::string_view slot) const {
    const auto i = slotIndex(keySlots(), slot);
    return i ? std::optional<Key>(m_keys[*i]) : std::nullopt;
}

std::optional<PadButton> KeyBindings::pad(std::string_view slot) const {
    const auto i = slotIndex(padSlots(), slot);
    return i ? std::optional<PadButton>(m_pads[*i]) : std::nullopt;
}

std::string KeyBindings::bindKey(std::string_view slot, Key pressed) {
    std::string swapped = bind(keySlots(), m_keys, slot, pressed);
    remap();
    return swapped;
}

std::string KeyBindings::bindPad(std::string_view slot, PadButton pressed) {
    // A button without an entry in kPadNames is refused before it can take a slot.
    if (padName(pressed).empty()) return {};
    std::string swapped = bind(padSlots(), m_pads, slot, pressed);
    remap();
    return swapped;
}

// gameKey and gamePad read only the maps, so this has to follow every change to m_keys or m_pads.
// Both maps are filled afresh, so nothing of an earlier binding stays behind.
void KeyBindings::remap() {
    std::vector<Key> gameKeys;
    for (const KeySlot& s : keySlots()) gameKeys.push_back(s.game);
    permutation(gameKeys, m_keys, m_keyMap);
    std::vector<PadButton> gamePads;
    for (const PadSlot& s : padSlots()) gamePads.push_back(s.game);
    permutation(gamePads, m_pads, m_padMap);
}

}  // namespace stin
