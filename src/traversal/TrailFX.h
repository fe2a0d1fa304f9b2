#pragma once
// The ribbon behind a hand weapon's blade: while the hero is in combat and an attack is named, the
// blade's sweep is recorded as sections (base and tip points, stamped with the game time) and a mesh
// through them is rebuilt after the frame's updates, fading from startColor at the newest end to
// endColor at the oldest. Sections drop off after `time` seconds; outside combat the ribbon is cleared.
// It sits on the object that marks the blade's base, beside a MeshFilter and a MeshRenderer.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace stin {

class HeroAnim;
class MeshFilter;

class TrailFX final : public Component {
    STIN_COMPONENT(TrailFX)
    static void describe(TypeBuilder<TrailFX>& t);

    struct TrailSection {
        Vector3 startP;
        Vector3 endP;
        float time = 0.0f;
    };

    void awake() override;
    void start() override;
    void lateUpdate() override;

    // Names the current attack; "None" is none. Hears the hero's melee event when listenToMelee is set.
    void DoAtkState(const std::string& s);

    Ref<Transform> startPoint;
    Ref<Transform> endPoint;
    float time = 0.4f;
    float minDistance = 0.1f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    std::string atkState = "None";
    Ref<MeshFilter> mf;
    Ref<HeroAnim> hMotion;
    std::vector<TrailSection> sections;  // newest first
    bool isClean = false;
    // The scene's choice: the hero's melee event names the attack (the second sword combo).
    bool listenToMelee = true;

private:
    void rebuild(float now);
};

}  // namespace stin
