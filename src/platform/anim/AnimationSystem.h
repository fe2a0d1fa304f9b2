#pragma once
// Step 7 of the frame: every enabled clip player advances and poses its bones, then every enabled
// animator. The engine adds it to the world; a world without it does not animate.
#include <vector>

#include "platform/core/System.h"

namespace stin {

class Animation;
class Animator;

class AnimationSystem final : public System {
public:
    void animate(float dt) override;

    // Enabled players and animators, in the order they were enabled (kept by the components).
    static void add(Animation& a);
    static void remove(Animation& a);
    static void add(Animator& a);
    static void remove(Animator& a);
};

}  // namespace stin
