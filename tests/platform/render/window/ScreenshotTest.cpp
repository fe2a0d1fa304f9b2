// Runs under a display (ctest wraps this program in xvfb-run): the game binary renders the playground
// with a bright test object and writes a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Content.h"
#include "platform/scene/FieldJson.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

using namespace stin;
namespace fs = std::filesystem;

namespace {

fs::path tempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string of our own
    // and gives each run its own directory.
    std::string t = (fs::temp_directory_path() / "stin-window-XXXXXX").string();
    return fs::path(mkdtemp(t.data()));
}

}  // namespace

TEST(Screenshot, the_playground_renders_with_a_bright_object_where_it_projects_and_the_canvas_on_top) {
    const fs::path dir = tempDir();
    Json scene;
    ASSERT_TRUE(SceneLoader::readJson(Content::path("scenes/playground.json"), scene));
    // This has to equal the position in the JSON below, since the expected pixel is worked out
    // from this copy.
    const Vector3 bright{3.0f, 1.5f, 6.0f};
    scene["objects"].push_back(Json::parse(R"({"name": "Bright", "position": [3, 1.5, 6], "components": [
        {"type": "MeshFilter", "mesh": "Sphere"},
        {"type": "MeshRenderer", "color": [1, 0, 1, 1], "unlit": true}]})"));
    // A canvas badge 90 × 90 canvas units, 20 in from the top-right corner, over the HUD's own canvases.
    scene["objects"].push_back(Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
        {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
          "pivot": [1, 1], "anchoredPosition": [-20, -20], "sizeDelta": [90, 90]}, {"type": "Image", "color": [0, 1, 0, 1]}]}]})"));
    const fs::path sceneFile = dir / "bright.json", png = dir / "shot.png";
    // The temporary stream closes here, so the file is complete before the other process opens it.
    std::ofstream(sceneFile) << scene.dump(1);

    // The single quotes keep a path with spaces in it one argument for the shell.
    const std::string cmd = std::string("'") + STIN_BINARY + "' --scene '" + sceneFile.string() + "' --screenshot '" +
                            png.string() + "' --frames 30 --windowed 1280x720";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    Bitmap img;
    ASSERT_TRUE(readImage(png.string(), 3, img));
    // The size is settled first because the pixel lookup below has a fixed row length of 1280.
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    auto pixel = [&](int x, int y) { return &img.pixels[(static_cast<std::size_t>(y) * 1280 + x) * 3]; };
    // Every eighth pixel both ways gives 160 * 90 = 14400 samples, each compared with the top-left
    // pixel.
    int differing = 0;
    for (int y = 0; y < 720; y += 8)
        for (int x = 0; x < 1280; x += 8)
            differing += std::memcmp(pixel(x, y), pixel(0, 0), 3) != 0;
    EXPECT_GT(differing, 100) << "the picture is one flat colour";

    // Where the engine itself puts that point on a 1280×720 screen, with the same scene.
    Engine engine{EngineOptions{}};
    ASSERT_TRUE(engine.scenes().loadNow(sceneFile.string()));
    // The binary was given 30 frames and this engine runs one, so the check needs a camera that
    // has the same view in both.
    engine.world().frame(1.0 / 60);
    ASSERT_TRUE(Camera::main());
    Vector3 s = Camera::main()->worldToScreenPoint(bright);
    // Screen y counts from the bottom and image rows from the top.
    const int px = static_cast<int>(s.x), py = 719 - static_cast<int>(s.y);
    // A point outside the picture would make the lookup read past the pixels, so the test stops
    // here instead.
    ASSERT_TRUE(px >= 0 && px < 1280 && py >= 0 && py < 720) << px << "," << py;
    const std::uint8_t* p = pixel(px, py);
    EXPECT_TRUE(p[0] > 230 && p[1] < 30 && p[2] > 230) << "at " << px << "," << py << ": " << int(p[0]) << " "
                                                        << int(p[1]) << " " << int(p[2]);
    // The badge spans columns 1280 - 20 - 90 = 1170 to 1259 and rows 20 to 109. The samples are
    // near its top-left corner, at its bottom-right corner and at its middle.
    for (auto [x, y] : {std::pair{1260 - 89, 20}, std::pair{1259, 109}, std::pair{1215, 65}}) {
        const std::uint8_t* c = pixel(x, y);
        EXPECT_TRUE(c[0] < 10 && c[1] > 245 && c[2] < 10) << "the badge at " << x << "," << y;
    }
    // Column 1168 is just left of the first badge column, 1170, and row 112 just below the last
    // row, 109, so a badge drawn too large is caught.
    for (auto [x, y] : {std::pair{1260 - 92, 65}, std::pair{1215, 112}}) {
        const std::uint8_t* c = pixel(x, y);
        EXPECT_FALSE(c[0] < 10 && c[1] > 245 && c[2] < 10) << "outside the badge at " << x << "," << y;
    }
    fs::remove_all(dir);
}
