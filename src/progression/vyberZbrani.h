#pragma once
// The weapon category chooser of the scene "predvyber": each category button stores "vyber" (0 bows,
// 1 axes, 2 swords, 3 maces) and opens the shop; back returns to the main menu behind its label.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class vyberZbrani final : public Component {
    STIN_COMPONENT(vyberZbrani)
    static void describe(TypeBuilder<vyberZbrani>& t);

    void zbran1() { choose(0); }
    void zbran2() { choose(1); }
    void zbran3() { choose(2); }
    void zbran4() { choose(3); }
    void back();

    Ref<GameObject> loading;  // the loading label shown by back

private:
    void choose(int vyber);
};

}  // namespace stin
