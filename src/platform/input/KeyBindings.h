#pragma once
// Which key, mouse button and gamepad button the player chose for each action. The game reads the keys
// and buttons it always read (E climbs); a binding turns the pressed key into that one on its way in, so
// the remap is a one-to-one swap of keys: nothing the game reads is lost, and no key drives two actions.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Key.h"
#include "platform/render/Window.h"

namespace stin {

using PadButton = WindowEvent::PadButton;

class KeyBindings {
public:
    struct KeySlot {
        std::string_view name;  // as the settings file names it: "Climb"
        Key game;               // the key the game reads for it
    };
    struct PadSlot {
        std::string_view name;
        PadButton game;
    };
    static const std::vector<KeySlot>& keySlots();
    static const std::vector<PadSlot>& padSlots();
    // Pad buttons that can be bound: all but Other.
    static std::string_view padName(PadButton b);
    static std::optional<PadButton> padFromName(std::string_view name);

    KeyBindings();
    bool operator==(const KeyBindings&) const = default;

    std::optional<Key> key(std::string_view slot) const;
    std::optional<PadButton> pad(std::string_view slot) const;
    // Binds the slot; the slot that had the key before takes this one's old key, and its name is
    // returned (empty when the key was free). Unknown slots change nothing.
    std::string bindKey(std::string_view slot, Key pressed);
    std::string bindPad(std::string_view slot, PadButton pressed);

    // What the game sees for a pressed key or pad button.
    Key gameKey(Key pressed) const { return pressed < Key::Count ? m_keyMap[static_cast<std::size_t>(pressed)] : pressed; }
    PadButton gamePad(PadButton pressed) const { return m_padMap[static_cast<std::size_t>(pressed)]; }

private:
    void remap();

    std::vector<Key> m_keys;       // per key slot, the key that drives it
    std::vector<PadButton> m_pads;  // per pad slot
    std::array<Key, static_cast<std::size_t>(Key::Count)> m_keyMap{};
    std::array<PadButton, static_cast<std::size_t>(PadButton::Other) + 1> m_padMap{};
};

}  // namespace stin
