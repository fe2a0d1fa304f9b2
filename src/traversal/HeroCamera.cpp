#include "traversal/HeroCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"

namespace stin {

namespace {
constexpr float kWantedDistance = 3.0f;
constexpr float kNearClipPlane = 0.01f;
// The vertical look input's factor per frame of 60 fps: the look pad's axes are a rate scaled to keep
// the feel they had at 60 fps as one frame's motion, so a frame of another length pitches in proportion.
constexpr float kLookStep = 0.02f;
constexpr float kLookFrame = 1.0f / 60.0f;
// The yaw of the Euler angles, from the forward axis alone: the pitch and roll are not wanted here.
float yawOf(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}
}  // namespace

void HeroCamera::describe(TypeBuilder<HeroCamera>& t) {
    STIN_FIELDS(t, collisionLayers, heroHeight, heroDistance, minDistance, maxDistance, zoomDampening,
                ySpeed, rotationDampening, offsetFromWall, cam);
    // The private state, for the inspector and scenario watches; not saved in scene files.
    t.property<float>("xAngl", [](const HeroCamera& c) { return c.xAngl; }, nullptr)
        .property<float>("yAngl", [](const HeroCamera& c) { return c.yAngl; }, nullptr)
        .property<float>("curDist", [](const HeroCamera& c) { return c.curDist; }, nullptr)
        .property<float>("finalDist", [](const HeroCamera& c) { return c.finalDist; }, nullptr);
}

void HeroCamera::awake() {
    hero = &transform();
    yAngl = 0.0f;
    curDist = desDist = finalDist = heroDistance;
    // The camera object may come after the hero in its scene and not be enabled yet.
    Camera* main = Camera::main();
    if (!main && cam) main = cam->gameObject().getComponent<Camera>();
    if (main) main->nearClipPlane = kNearClipPlane;
}

void HeroCamera::start() {
    if (cam) return;
    Log::error("HeroCamera on \"" + gameObject().name() + "\": cam is not set; the camera does not follow the hero");
    setEnabled(false);
}

void HeroCamera::lateUpdate() {
    const float dt = Time::deltaTime;
    const float sensitivity = m_lookSensitivity.get();

    desDist = Mathf::clamp(kWantedDistance, minDistance, maxDistance);
    finalDist = desDist;

    xAngl = Mathf::lerpAngle(yawOf(*cam), yawOf(*hero), rotationDampening * sensitivity * dt);

    if (yAngl < -360.0f) yAngl += 360.0f;
    if (yAngl > 360.0f) yAngl -= 360.0f;
    yAngl = Mathf::clamp(yAngl, static_cast<float>(minAngleY), static_cast<float>(maxAngleY));

    const Quaternion r = Quaternion::euler(yAngl, xAngl, 0.0f);
    const Vector3 back = r * Vector3::back();
    const Vector3 head = hero->position() + Vector3{0.0f, heroHeight / 1.2f, 0.0f};

    // The wall check runs out along the very line the camera sits on, as far as the camera is or will
    // be, so that no spot it takes on the way lies in a wall.
    RaycastHit hit;
    if (Physics::raycast(head, back, hit, std::max(curDist, desDist), collisionLayers)) {
        const float clear = hit.distance - offsetFromWall;
        finalDist = std::min(clear, desDist);
        // An obstacle pulls the camera in at once; it eases back out when the obstacle recedes.
        curDist = curDist > clear ? clear : Mathf::lerp(curDist, finalDist, dt * zoomDampening);
    } else {
        curDist = Mathf::lerp(curDist, finalDist, dt * zoomDampening);
    }

    const Input& in = Input::get();
    if (!in.getKey(Key::LeftShift) && !in.getKey(Key::W) && !in.getKey(Key::S)) {
        // Unscaled, as the pad measures it: the look works while the game is paused or slowed.
        const float frame = std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime) / kLookFrame;
        const float look = TouchControls::get().getAxis(m_lookAxis) * (in.lookInverted() ? -1.0f : 1.0f);
        yAngl += look * ySpeed * sensitivity * kLookStep * frame;
    }

    cam->setRotation(r);
    cam->setPosition(head + back * curDist);
}

STIN_REGISTER_COMPONENT(HeroCamera)

}  // namespace stin
