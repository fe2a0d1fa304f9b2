#pragma once
// Keys and the named buttons. Devices (the window, the runner) report changes at any time; step 1 of
// the frame samples them, so "went down" and "released" hold for that whole frame.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/System.h"
#include "platform/input/Key.h"

namespace stin {

class Input final : public System {
public:
    Input();
    ~Input() override;
    static Input& get();

    bool getKey(Key k) const { return m_keys[index(k)].held; }
    bool getKeyDown(Key k) const { return m_keys[index(k)].down; }
    bool getKeyUp(Key k) const { return m_keys[index(k)].up; }

    // "Jump" (Space), "Fire1" (Mouse0, LeftControl), "Fire2" (Mouse1, LeftAlt).
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    static bool isButtonName(std::string_view name);

    // Device side.
    void reportKey(Key k, bool down);
    void reportButton(std::string_view name, bool down);
    void releaseAll();

    void sampleInput() override;

private:
    struct State {
        bool held = false, down = false, up = false;
        bool reported = false;  // device state, applied at the next sample
        bool pressedSinceSample = false, releasedSinceSample = false;
    };
    struct Button {
        std::string name;
        std::vector<Key> keys;
        State direct;  // pressed by name (scenarios, gamepads)
        bool held = false, down = false, up = false;
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static void report(State& s, bool down);
    static void sample(State& s);
    const Button* button(std::string_view name) const;

    std::array<State, static_cast<std::size_t>(Key::Count)> m_keys{};
    std::vector<Button> m_buttons;
};

}  // namespace stin
