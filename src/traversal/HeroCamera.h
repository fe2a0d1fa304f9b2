#pragma once
// Places the level camera behind and above the hero once per frame, after every per-frame update: the
// yaw eases toward the hero's, the look pad's vertical axis pitches it, and level geometry between
// the hero's head and the camera pulls it in at once and lets it ease back out.
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/input/TouchControls.h"
#include "platform/store/Prefs.h"

namespace stin {

class HeroCamera final : public Component {
    STIN_COMPONENT(HeroCamera)
    static void describe(TypeBuilder<HeroCamera>& t);

    void awake() override;
    void start() override;
    void lateUpdate() override;

    LayerMask collisionLayers = LayerMask::all();
    float heroHeight = 2.0f;
    float heroDistance = 5.0f;
    float minDistance = 2.0f;
    float maxDistance = 10.0f;
    float zoomDampening = 5.0f;
    float ySpeed = 200.0f;
    float rotationDampening = 3.0f;
    float offsetFromWall = 0.1f;
    Ref<Transform> cam;

private:
    Ref<Transform> hero;
    int minAngleY = -60;
    int maxAngleY = 60;
    float xAngl = 0.0f;
    float yAngl = 0.0f;
    float curDist = heroDistance;
    float desDist = heroDistance;
    float finalDist = heroDistance;
    const TouchControls::Handle m_lookAxis = TouchControls::handle("VerticalFreeLook");
    Prefs::CachedFloat m_lookSensitivity{"VerticalFreeLook"};
};

}  // namespace stin
