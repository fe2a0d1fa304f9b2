#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "support/EngineRig.h"
#include "traversal/HeroCamera.h"

namespace stin::test {
namespace {

constexpr float kHead = 2.0f / 1.2f;  // where the camera circles, above the hero's feet
constexpr float kFollow = 3.0f;
constexpr float kOffWall = 0.1f;

enum class Walls { Behind, InFront, RightBeside, LeftTouching, Corner };
enum class Look { Level, Down, Up };

const char* name(Walls w) {
    const char* names[] = {"behind", "in front", "right beside", "left touching", "corner"};
    return names[static_cast<int>(w)];
}

// Blocks round a hero standing at the origin, placed in the hero's own frame so that every heading
// sees the same room; all of them 8 m tall, thick enough that a camera in one is seen to be in it.
struct Block {
    Vector3 centre;  // right, up, forward of the hero
    Vector3 size;
};

std::vector<Block> blocksFor(Walls w) {
    const Block behind{{0, 4, -2.5f - 1.0f}, {10, 8, 2}};        // face 2.5 m behind the hero
    const Block inFront{{0, 4, 1.0f + 1.0f}, {10, 8, 2}};        // face 1 m in front
    const Block right{{0.6f + 1.0f, 4, 0}, {2, 8, 10}};          // face 0.6 m to the right
    const Block leftTouching{{-0.35f - 1.0f, 4, 0}, {2, 8, 10}};  // face at the hero's shoulder
    switch (w) {
        case Walls::Behind: return {behind};
        case Walls::InFront: return {inFront};
        case Walls::RightBeside: return {right};
        case Walls::LeftTouching: return {leftTouching};
        case Walls::Corner: return {behind, right};
    }
    return {};
}

// Where the camera settles straight behind the head: the follow distance, or less where the wall
// behind or the ground cuts the line first, less the distance kept from it.
float settledDistance(Walls w, Look look) {
    const float pitch = look == Look::Down ? 60.0f : look == Look::Up ? -60.0f : 0.0f;
    const float rad = pitch * Mathf::Deg2Rad;
    float clear = Mathf::Infinity;
    if (w == Walls::Behind || w == Walls::Corner) clear = 2.5f / std::cos(rad);
    if (pitch < 0.0f) clear = std::min(clear, kHead / std::sin(-rad));
    return std::min(kFollow, clear - kOffWall);
}

struct Room {
    explicit Room(double dt, float heading, Walls walls) : rig(dt) {
        Prefs::setFloat("VerticalFreeLook", 1.5f);
        const Quaternion facing = Quaternion::euler(0, heading, 0);
        ground = rig.world.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->transform().setLocalScale({60, 1, 60});
        ground->addComponent<BoxCollider>();
        for (const Block& b : blocksFor(walls)) {
            GameObject* o = rig.world.createObject("Wall");
            o->transform().setPosition(facing * b.centre);
            o->transform().setRotation(facing);
            o->transform().setLocalScale(b.size);
            o->addComponent<BoxCollider>();
            blocks.push_back(&o->transform());
        }
        blocks.push_back(&ground->transform());
        GameObject* camObject = rig.world.createObject("Main Camera");
        camObject->setTag("MainCamera");
        camObject->addComponent<Camera>();
        cam = &camObject->transform();  // left facing +z: it swings round to the hero's heading
        GameObject* hero = rig.world.createObject("_Ninja");
        hero->transform().setRotation(facing);
        camera = hero->addComponent<HeroCamera>();
        camera->cam = cam;
    }
    // Inside a block: within its extent on all three of its own axes.
    const Transform* blockAround(const Vector3& p) const {
        for (const Transform* b : blocks) {
            const Vector3 local = b->inverseTransformPoint(p);
            if (std::fabs(local.x) < 0.5f && std::fabs(local.y) < 0.5f && std::fabs(local.z) < 0.5f) return b;
        }
        return nullptr;
    }
    float distance() const { return Vector3::distance(cam->position(), {0, kHead, 0}); }

    EngineRig rig;
    GameObject* ground = nullptr;
    std::vector<const Transform*> blocks;
    Transform* cam = nullptr;
    HeroCamera* camera = nullptr;
};

class HeroCameraWalls : public testing::TestWithParam<double> {};

// Every heading, with walls behind, in front or beside and the view level, down or up, from the
// camera's first frame on: it never stands in a wall or the ground, never further out than the follow
// distance once it has come in to it, and settles where the line behind the head is clear.
TEST_P(HeroCameraWalls, no_camera_spot_lies_in_a_wall_at_any_heading_and_the_follow_distance_is_never_passed) {
    const double dt = GetParam();
    for (float heading : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 200.0f, 270.0f, 315.0f}) {
        for (Walls walls : {Walls::Behind, Walls::InFront, Walls::RightBeside, Walls::LeftTouching, Walls::Corner}) {
            for (Look look : {Look::Level, Look::Down, Look::Up}) {
                SCOPED_TRACE("heading " + std::to_string(heading) + ", wall " + name(walls) + ", look " +
                             std::to_string(static_cast<int>(look)));
                Room room(dt, heading, walls);
                const float pad = look == Look::Down ? 1.0f : look == Look::Up ? -1.0f : 0.0f;
                room.rig.engine.touch().reportPad("FreeLookTouchPad", 0, pad);
                bool cameIn = false;
                int badFrames = 0;
                while (Time::time < 3.0) {
                    room.rig.frame();
                    const Vector3 at = room.cam->position();
                    if (const Transform* b = room.blockAround(at); b && ++badFrames == 1)
                        ADD_FAILURE() << "in " << b->gameObject().name() << " at " << Time::time << " s: " << at.x
                                      << ", " << at.y << ", " << at.z;
                    const float d = room.distance();
                    if (cameIn && d > kFollow + 1e-4f && ++badFrames == 1)
                        ADD_FAILURE() << "out at " << d << " m at " << Time::time << " s";
                    cameIn = cameIn || d <= kFollow + 1e-4f;
                }
                EXPECT_TRUE(cameIn);
                EXPECT_NEAR(settledDistance(walls, look), room.distance(), 2e-3f);
                const Vector3 back = room.cam->rotation() * Vector3::back();
                const Vector3 expectedBack = Quaternion::euler(pad * 60.0f, heading, 0) * Vector3::back();
                EXPECT_GT(Vector3::dot(back, expectedBack), 0.9999f) << "settled straight behind the hero";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeroCamera, HeroCameraWalls, testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 144),
                         [](const testing::TestParamInfo<double>& i) {
                             return "At" + std::to_string(static_cast<int>(std::lround(1.0 / i.param))) + "Fps";
                         });

}  // namespace
}  // namespace stin::test
