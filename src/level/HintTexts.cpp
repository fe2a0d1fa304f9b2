/*
 * Finds a tutorial hint by its trigger's name in a constant table and returns a copy of the
 * wording for one device. Each row holds three texts, and the device's numeric value picks among
 * them, which ties the order of the texts to InputDevice.
 */
#include "level/HintTexts.h"

#include <array>

namespace stin {

namespace {

struct Hint {
    std::string_view name;
    std::array<std::string_view, 3> text;  // keyboard, touch, gamepad (InputDevice's order)
};

// Names are compared exactly, case included, and the first match wins, so a second row with the
// same name would never be reached. A row with fewer than three texts still compiles and leaves
// the rest empty, which is why "Seno" repeats its one wording.
constexpr Hint kHints[] = {
    {"Typ0",
     {"Tip: Get close to the wall and press E to climb up",
      "Tip: Get close to the wall and press this button to climb up",
      "Tip: Get close to the wall and press B to climb up"}},
    {"Vylest0",
     {"Tip: Here, close to the wall press E", "Tip: Here, close to the wall press this button",
      "Tip: Here, close to the wall press B"}},
    {"Vylest1",
     {"Tip: Hold W to keep climbing up", "Tip: Hold arrow up to keep climbing up",
      "Tip: Hold the left stick up to keep climbing up"}},
    {"Splhani",
     {"Tip: Hold E to climb up", "Tip: Hold this button to climb up", "Tip: Hold B to climb up"}},
    {"Doprava",
     {"Tip: Press D 》for side climbing", "Tip: Press arrows Right 》for side climbing",
      "Tip: Push the left stick right 》for side climbing"}},
    {"Doleva",
     {"Tip: Press《 A for side climbing", "Tip: Press arrows《 Left for side climbing",
      "Tip: Push the left stick《 left for side climbing"}},
    {"Seno",
     {"Tip: Walk to the and of beam to collect the star and jump down to a heap of hay",
      "Tip: Walk to the and of beam to collect the star and jump down to a heap of hay",
      "Tip: Walk to the and of beam to collect the star and jump down to a heap of hay"}},
    {"Enemy",
     {"Tip: Look for arrows to use the bow or sword (left Ctrl or the mouse to strike) to kill your enemies",
      "Tip: Look for arrows to use the bow or sword to kill your enemies",
      "Tip: Look for arrows to use the bow or sword (the shoulders, X to strike) to kill your enemies"}},
};

}  // namespace

// The device's value is used directly as an index and must lie between 0 and 2: "Splhani" with
// value 2 gives "Tip: Hold B to climb up".
std::string hintText(std::string_view triggerName, InputDevice device) {
    for (const Hint& h : kHints)
        if (h.name == triggerName) return std::string(h.text[static_cast<std::size_t>(device)]);
    return {};
}

}  // namespace stin
