#pragma once
// A level-select button's face, set from the saved results when the button is created: the lock (a
// level opens once the one before it has a best time), the best time as minutes:seconds and the stars
// of the best run.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class Text;

class setStars final : public Component {
    STIN_COMPONENT(setStars)
    static void describe(TypeBuilder<setStars>& t);

    void start() override;
    // Lights the first n star icons, n read from the store's key j.
    void aktivace(const std::string& j);

    int level = 0;
    std::vector<Ref<GameObject>> hvezdy;  // star icons, in the order they light up
    Ref<Text> text;                       // the best time
    Ref<GameObject> cislovka;             // the level-number badge
    Ref<GameObject> zamek;                // the lock icon
    int minuty = 0, sekundy = 0;

    // "m:ss" of whole seconds, the minutes in full.
    static std::string formatTime(int minutes, int seconds);
};

}  // namespace stin
