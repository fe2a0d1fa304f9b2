// A suspended Input reads as if every device were let go, and the next scene load ends it.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/TempDir.h"
#include "support/EngineRig.h"

namespace stin::test {
namespace {

// Adds nothing to the engine fixture; it gives the suite its own name.
struct InputSuspend : EngineFixture {};

TEST_F(InputSuspend, a_suspended_input_reads_every_key_button_and_axis_as_let_go_until_a_scene_loads) {
    Input& in = engine.input();
    in.reportKey(Key::W, true);
    in.reportButton("Fire1", true);
    in.reportStick("Horizontal", 1.0f);
    in.reportMouseMotion(30, 0);
    frame();
    // Shows that the inputs do read as pressed before the suspension, so the zeros further down
    // mean something.
    ASSERT_TRUE(in.getKey(Key::W) && in.getKeyDown(Key::W) && in.getButton("Fire1") && in.getButtonDown("Fire1"));
    ASSERT_NE(0.0f, in.getAxis("Horizontal"));
    ASSERT_NE(0.0f, in.getAxis("Mouse X"));

    in.setSuspended(true);
    in.reportMouseMotion(30, 0);
    frame();
    // Pressed and later released entirely during the suspension: neither the press nor the release
    // may show as an edge.
    in.reportKey(Key::Space, true);
    frame();
    EXPECT_FALSE(in.getKey(Key::W) || in.getKey(Key::Space) || in.getKeyDown(Key::Space));
    EXPECT_FALSE(in.getButton("Fire1") || in.getButton("Jump") || in.getButtonDown("Jump"));
    EXPECT_EQ(0.0f, in.getAxis("Horizontal"));
    EXPECT_EQ(0.0f, in.getAxisRaw("Vertical"));
    in.reportKey(Key::Space, false);
    frame();
    EXPECT_FALSE(in.getKeyUp(Key::Space) || in.getButtonUp("Jump"));

    const TempDir dir;
    const std::string scene = dir.file("empty.json");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loadNow reads it.
    std::ofstream(scene) << R"({ "objects": [] })";
    ASSERT_TRUE(engine.scenes().loadNow(scene));
    // The load itself ends the suspension; no frame is needed for that.
    EXPECT_FALSE(in.suspended());
    frame();
    // W, Fire1 and the stick were never reported as let go, so they read as held again without a
    // new report.
    EXPECT_TRUE(in.getKey(Key::W)) << "the devices were followed all along";
    EXPECT_TRUE(in.getButton("Fire1"));
    EXPECT_EQ(1.0f, in.getAxis("Horizontal"));
}

}  // namespace
}  // namespace stin::test
