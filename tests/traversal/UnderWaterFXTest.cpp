// The underwater tint follows the camera into and out of the playground pool's water, one frame after
// the physics step that finds the camera's sphere in or out of the water's visual volume.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/DesaturationEffect.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineRig.h"
#include "traversal/HeroCamera.h"
#include "traversal/UnderWaterFX.h"

namespace stin::test {
namespace {

// The frame in which the camera's sphere was last reported going into or out of a layer-4 volume.
class TestWaterReport final : public Component {
    STIN_COMPONENT(TestWaterReport)
public:
    static void describe(TypeBuilder<TestWaterReport>&) {}
    void onTriggerEnter(Collider& other) override {
        if (other.gameObject().layer() == UnderWaterFX::kWaterLayer) entered = Time::frameCount;
    }
    void onTriggerExit(Collider& other) override {
        if (other.gameObject().layer() == UnderWaterFX::kWaterLayer) left = Time::frameCount;
    }
    long entered = -1;
    long left = -1;
};
STIN_REGISTER_COMPONENT(TestWaterReport)

class UnderWaterAt : public ::testing::TestWithParam<double> {};

TEST_P(UnderWaterAt, the_picture_loses_its_colour_one_frame_after_the_camera_goes_under_and_regains_it_one_frame_after_it_comes_up) {
    EngineRig rig(GetParam());
    ASSERT_TRUE(rig.engine.scenes().loadNow("playground"));
    rig.frame();
    GameObject* cam = rig.world.findWithTag("MainCamera");
    ASSERT_NE(nullptr, cam);
    // The test places the camera itself.
    rig.world.findWithTag("Player")->getComponent<HeroCamera>()->setEnabled(false);
    const DesaturationEffect* tint = cam->getComponent<DesaturationEffect>();
    ASSERT_NE(nullptr, tint);
    auto* report = cam->addComponent<TestWaterReport>();
    EXPECT_FALSE(tint->enabled());
    EXPECT_EQ(UnderWaterFX::kWaterLayer, cam->layer());

    // Each switch is looked at frame by frame: unchanged up to the report's frame, changed in the next.
    auto expectSwitch = [&](const Vector3& at, const long& reported, bool tinted) {
        cam->transform().setPosition(at);
        for (int i = 0; i < 20 && reported < 0; ++i) {
            rig.frame();
            if (reported < 0) {
                EXPECT_NE(tinted, tint->enabled()) << "before the physics found it";
            }
        }
        ASSERT_EQ(Time::frameCount, reported) << "the water is found within a second";
        EXPECT_NE(tinted, tint->enabled()) << "the frame it was found";
        rig.frame();
        EXPECT_EQ(tinted, tint->enabled()) << "the next frame";
        rig.frame(5);
        EXPECT_EQ(tinted, tint->enabled());
    };
    expectSwitch({15, 1.0f, 54}, report->entered, true);
    expectSwitch({15, 4.0f, 54}, report->left, false);
}

INSTANTIATE_TEST_SUITE_P(UnderWaterFX, UnderWaterAt, ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 144),
                         [](const testing::TestParamInfo<double>& i) {
                             return i.param > 0.03 ? "At30Fps" : i.param > 0.01 ? "At60Fps" : "At144Fps";
                         });

}  // namespace
}  // namespace stin::test
