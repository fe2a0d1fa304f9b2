// Runs under a display: a small lit and shadowed scene drawn in this process's own window, batched and
// object by object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ForwardRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWindow.h"

using namespace stin;
namespace fs = std::filesystem;

namespace {

// Ground, a row of boxes in several colours (the bright unlit ones are the markers the test looks
// for), a ball, a double-sided board and two panes of glass, under a low sun.
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [15, 0, 0],
    "components": [ { "type": "Camera" } ] },
  { "name": "Sun", "rotation": [40, -30, 0], "components": [ { "type": "Light", "shadows": true } ] },
  { "name": "Ground", "position": [0, -0.5, 5], "scale": [30, 1, 30],
    "components": [ { "type": "MeshFilter", "mesh": "Box" }, { "type": "MeshRenderer", "color": [0.4, 0.5, 0.3, 1] } ] },
  { "name": "Wall", "position": [0, 1.5, 6], "scale": [12, 3, 0.5],
    "components": [ { "type": "MeshFilter", "mesh": "Box" }, { "type": "MeshRenderer", "color": [0.7, 0.7, 0.7, 1] } ] },
  { "name": "Gone", "position": [-3, 0.5, 0],
    "components": [ { "type": "MeshFilter", "mesh": "Box" }, { "type": "MeshRenderer", "color": [1, 0, 1, 1], "unlit": true } ] },
  { "name": "Destroyed", "position": [-1, 0.5, 0],
    "components": [ { "type": "MeshFilter", "mesh": "Box" }, { "type": "MeshRenderer", "color": [0, 1, 1, 1], "unlit": true } ] },
  { "name": "Moved", "position": [1, 0.5, 0],
    "components": [ { "type": "MeshFilter", "mesh": "Box" }, { "type": "MeshRenderer", "color": [1, 1, 0, 1], "unlit": true } ] },
  { "name": "Crate", "position": [3, 0.5, 0], "rotation": [0, 30, 0],
    "components": [ { "type": "MeshFilter", "mesh": "Box" }, { "type": "MeshRenderer", "color": [0.6, 0.4, 0.2, 1] } ] },
  { "name": "Ball", "position": [-2, 1, 3],
    "components": [ { "type": "MeshFilter", "mesh": "Sphere" }, { "type": "MeshRenderer", "color": [0.8, 0.2, 0.2, 1] } ] },
  { "name": "Board", "position": [2, 1.2, 3], "rotation": [0, 180, 0], "scale": [2, 2, 1],
    "components": [ { "type": "MeshFilter", "mesh": "Quad" }, { "type": "MeshRenderer", "color": [0.3, 0.3, 0.8, 1], "doubleSided": true } ] },
  { "name": "Glass", "position": [3.5, 1, -2], "scale": [1.5, 1.5, 0.1],
    "components": [ { "type": "MeshFilter", "mesh": "Box" }, { "type": "MeshRenderer", "color": [0.2, 0.4, 1, 0.5], "blend": 1 } ] },
  { "name": "Glass2", "position": [4.1, 1.2, -3], "scale": [1.5, 1.5, 0.1],
    "components": [ { "type": "MeshFilter", "mesh": "Box" }, { "type": "MeshRenderer", "color": [1, 0.4, 0.2, 0.5], "blend": 1 } ] }
] })";

// Holds one frame as three bytes per pixel, with the top row first. The lookups ask Camera::main()
// at the time of the call, so they are valid only while the engine is alive and its camera stands
// where it stood when the frame was drawn.
struct Picture {
    std::vector<std::uint8_t> rgb;
    // Screen points count y from the bottom and rows count from the top, hence the 719 - y. A
    // point that lands on (640, 360) is read from row 359, at byte (359 * 1280 + 640) * 3 =
    // 1380480. The point has to project inside the 1280 × 720 picture.
    const std::uint8_t* at(Vector3 world) const {
        const Vector3 s = Camera::main()->worldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = 719 - static_cast<int>(s.y);
        return &rgb[(static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 3];
    }
    // Each channel may be off by at most 7, so an expected 255 accepts 248 to 255. The bytes are
    // widened to int before the subtraction, so a difference may be negative.
    bool shows(Vector3 world, int r, int g, int b) const {
        const std::uint8_t* p = at(world);
        return std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8;
    }
};

}  // namespace

TEST(BatchedDraw, the_batched_picture_is_the_object_by_object_one_and_follows_what_changes_after_load) {
    std::unique_ptr<Window> window = test::openTestWindow();
    ASSERT_TRUE(window);
    const fs::path scene = fs::temp_directory_path() / ("stin-batched-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the whole scene is on disk
    // before the engine reads it.
    std::ofstream(scene) << kScene;
    {
        // The engine lives in this inner block so that it is gone before the window it draws in.
        EngineOptions eo;
        eo.headless = false;
        eo.audioDevice = false;
        Engine engine(eo);
        ASSERT_TRUE(engine.scenes().loadNow(scene.string()));
        ForwardRenderer* renderer = engine.world().system<ForwardRenderer>();
        ASSERT_TRUE(renderer);
        // The same frame drawn both ways.
        auto drawBoth = [&](Picture& batched, Picture& single, ForwardRenderer::DrawCalls& calls) {
            int w = 0, h = 0;
            renderer->setBatching(true);
            engine.world().redraw();
            // The counts have to be copied here, because the next redraw is counted afresh and is
            // compared with them below.
            calls = renderer->drawCalls();
            // A fatal assertion in a lambda leaves only the lambda, which must return void for it
            // to compile.
            ASSERT_TRUE(window->readPixels(batched.rgb, w, h));
            renderer->setBatching(false);
            engine.world().redraw();
            ASSERT_TRUE(window->readPixels(single.rgb, w, h));
            // Batching goes back on for the frames that follow. Nothing is drawn in between, so
            // drawCalls() below still tells of the object by object picture.
            renderer->setBatching(true);
            EXPECT_LT(calls.cameras, renderer->drawCalls().cameras);
            EXPECT_LT(calls.shadow, renderer->drawCalls().shadow);
        };

        engine.world().frame(1.0 / 60);
        Picture before, beforeSingle;
        ForwardRenderer::DrawCalls calls;
        drawBoth(before, beforeSingle, calls);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two buffers of 2764800 bytes
        // each.
        EXPECT_TRUE(before.rgb == beforeSingle.rgb) << "batched and object by object differ";
        // Ten objects are drawn: six opaque boxes in one call despite their different colours, one
        // ball, one board, and two panes sharing the last call.
        EXPECT_EQ(calls.cameras, 4) << "boxes, the ball, the board, the glass";
        // One call fewer than for the camera, because the blended panes cast no shadow.
        EXPECT_EQ(calls.shadow, 3) << "boxes, the ball, the board";

        // These are the centres of the marker boxes, so each projects onto the box's own face, and
        // being unlit the face has its plain colour.
        const Vector3 gone{-3, 0.5f, 0}, destroyed{-1, 0.5f, 0}, moved{1, 0.5f, 0}, movedTo{1, 2.5f, 1};
        EXPECT_TRUE(before.shows(gone, 255, 0, 255));
        EXPECT_TRUE(before.shows(destroyed, 0, 255, 255));
        EXPECT_TRUE(before.shows(moved, 255, 255, 0));
        // The target spot must not be yellow yet, or finding yellow there later would prove
        // nothing.
        EXPECT_FALSE(before.shows(movedTo, 255, 255, 0));

        World& world = engine.world();
        ASSERT_TRUE(world.find("Gone") && world.find("Destroyed") && world.find("Moved"));
        // The three markers are boxes like the ground and the wall, so the shared batch has to
        // lose two members and move a third while the others stay.
        world.find("Gone")->setActive(false);
        world.destroy(world.find("Destroyed"));
        world.find("Moved")->transform().setPosition(movedTo);
        engine.world().frame(1.0 / 60);
        Picture after, afterSingle;
        drawBoth(after, afterSingle, calls);
        // Equality alone would also hold if both ways missed a change, which is why the marker
        // colours are checked as well.
        EXPECT_TRUE(after.rgb == afterSingle.rgb) << "batched and object by object differ";
        EXPECT_FALSE(after.shows(gone, 255, 0, 255)) << "deactivated";
        EXPECT_FALSE(after.shows(destroyed, 0, 255, 255)) << "destroyed";
        EXPECT_FALSE(after.shows(moved, 255, 255, 0)) << "moved away";
        EXPECT_TRUE(after.shows(movedTo, 255, 255, 0)) << "moved here";
    }
    fs::remove(scene);
    // The screen size is shared by the whole process, so it is put back for the tests that run
    // after this one.
    Screen::setSize(Screen::kNominalWidth, Screen::kNominalHeight);
}
