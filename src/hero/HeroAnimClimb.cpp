// The climbing half of HeroAnim's clip dispatch: a clip for each animation climb state, played forward
// or backward with the climbing input, and the one-off moves picked at random from three clips. Where
// the hero hangs and when the state changes is HeroClimb's; its events set climbState (DoClimb).
#include "hero/HeroAnim.h"
#include "hero/HeroHud.h"
#include "platform/core/Random.h"

namespace stin {

namespace {
float direction(float axis) { return axis > 0.0f ? 1.0f : (axis < 0.0f ? -1.0f : 0.0f); }
}  // namespace

void HeroAnim::climbClips() {
    const float h = climbAxis("Horizontal"), v = climbAxis("Vertical");
    switch (climbState) {
        case ClimbState::WallClimb:
            // Still on the wall, the clip holds its frame.
            setClipSpeed("climb_wallclimb", direction(v));
            fade("climb_wallclimb", 0.4f);
            break;
        case ClimbState::WallJump: fade("climb_walljump", 0.4f); break;
        case ClimbState::Overhang:
            if (!overhangMotion) startRoutine(OverhangRandom("climb_overhang", "climb_overhang2", "climb_overhang3"));
            break;
        case ClimbState::Prepare:
            if (!prepareMotion) startRoutine(PrepareRandom("climb_prepare", "climb_prepare2", "climb_prepare3"));
            break;
        case ClimbState::PreShort:
            if (!preShortMotion) startRoutine(PreShortRandom("climb_preShort", "climb_preShort2", "climb_preShort3"));
            break;
        case ClimbState::PreOh: fade("climb_preOh", 0.3f); break;
        case ClimbState::Ledge:
            if (!climbMotion) {
                startRoutine(ClimbRandom("climb_ledge", "climb_ledge2", "climb_ledge3"));
                for (const char* clip : {"climb_ledge", "climb_ledge2", "climb_ledge3"}) setClipSpeed(clip, 1.1f);
            }
            break;
        case ClimbState::Catch: fade("climb_catch", 0.0f); break;
        case ClimbState::Climb:
            if (!climbMotion) startRoutine(ClimbRandom("climb_1", "climb_2", "climb_3"));
            break;
        case ClimbState::Short:
            if (!shortMotion) startRoutine(ShortRandom("climb_short", "climb_short2", "climb_short3"));
            break;
        case ClimbState::Edge:
            if (h == 0.0f) {
                fade(isShort ? "climb_hangShort" : "climb_hang", 0.15f);
            } else {
                fade(isShort ? "climb_edgeShort" : "climb_edge", 0.2f);
                // Shimmying left plays the moves backward; the corner turn keeps the last direction.
                for (const char* clip : {"climb_corner", "climb_edgeShort", "climb_edge"})
                    setClipSpeed(clip, h > 0.0f ? 1.0f : -1.0f);
            }
            break;
        case ClimbState::Corner: fade("climb_corner", 0.4f); break;
        case ClimbState::HangL: fade("climb_hangL", 0.3f); break;
        case ClimbState::HangR: fade("climb_hangR", 0.3f); break;
        case ClimbState::Top: fade("climb_lift", 0.2f); break;
        case ClimbState::None: break;  // the physics step ends Climbing
    }
}

float HeroAnim::climbAxis(const char* name) const {
    return HeroHud::axis(guisSkriptt, name);
}

Routine HeroAnim::OverhangRandom(const char* clip1, const char* clip2, const char* clip3) {
    return randomClip(overhangMotion, clip1, clip2, clip3);
}
Routine HeroAnim::PrepareRandom(const char* clip1, const char* clip2, const char* clip3) {
    return randomClip(prepareMotion, clip1, clip2, clip3);
}
Routine HeroAnim::PreShortRandom(const char* clip1, const char* clip2, const char* clip3) {
    return randomClip(preShortMotion, clip1, clip2, clip3);
}
Routine HeroAnim::ClimbRandom(const char* clip1, const char* clip2, const char* clip3) {
    return randomClip(climbMotion, clip1, clip2, clip3);
}
Routine HeroAnim::ShortRandom(const char* clip1, const char* clip2, const char* clip3) {
    return randomClip(shortMotion, clip1, clip2, clip3);
}

// While the flag is set the state starts nothing new, so the pick plays to its end.
Routine HeroAnim::randomClip(bool& flag, const char* clip1, const char* clip2, const char* clip3) {
    flag = true;
    const char* const clips[] = {clip1, clip2, clip3};
    const std::string clip = clips[Random::range(0, 3)];
    fade(clip, 0.1f);
    co_await wait(clipLength(clip));
    flag = false;
}

}  // namespace stin
