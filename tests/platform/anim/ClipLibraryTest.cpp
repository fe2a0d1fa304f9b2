/*
 * Checks how clip libraries get from JSON files into memory: faults are reported with file and
 * path, keys are interpolated, and a parsed library is kept in a cache file that must match its
 * source. Most tests go through ClipLibrary::load, which finds a library by name and can return
 * one already in memory, so the cache test calls clearCache() before a load that must reach the
 * disk. Others parse a document directly, or use the shipped content to show that its libraries
 * load and that a prefab plays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/anim/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "AnimFixture.h"
#include "support/TempCache.h"

namespace stin::test {
namespace {

// One faulty library and the error it must give.
struct BadFile {
    const char* text;
    const char* fault;  // what follows the file's path in the error line
};

// Each row breaks one rule and leaves the rest valid, so only one fault can be named. The paths
// are JSON Pointers, where a slash inside a key is written ~1: the bone "l/arm" appears as l~1arm.
// Two keys both at 0.5 are refused, so times must rise strictly. The last text is cut off after 37
// characters, hence column 38.
const BadFile kBadFiles[] = {
    {R"({"clips": [{"name": "x"}]})", ": /clips/0/length: expected the clip's length in seconds (0 or more)"},
    {R"({"clips": [{"name": "x", "lenght": 1}]})", ": /clips/0/lenght: unknown key"},
    {R"({"clips": [{"name": "x", "length": 1, "wrap": "forever"}]})",
     ": /clips/0/wrap: expected \"once\", \"loop\", \"pingPong\" or \"clampForever\""},
    {R"({"clips": [{"name": "x", "length": 1}, {"name": "x", "length": 2}]})",
     ": /clips/1/name: the clip \"x\" is named twice"},
    {R"({"clips": [{"name": "x", "length": 1, "bones": {"arm": [{"t": 2, "rotation": [0, 0, 0]}]}}]})",
     ": /clips/0/bones/arm/0/t: the time lies outside the clip (0 to its length)"},
    {R"({"clips": [{"name": "x", "length": 1,
         "bones": {"arm": [{"t": 0.5, "rotation": [0, 0, 0]}, {"t": 0.2, "rotation": [0, 0, 0]}]}}]})",
     ": /clips/0/bones/arm/1/t: keys must be in rising order of time"},
    {R"({"clips": [{"name": "x", "length": 1, "bones": {"l/arm": [{"t": 0, "rotation": [0, 0]}]}}]})",
     ": /clips/0/bones/l~1arm/0/rotation: expected an array of 3 numbers"},
    {R"({"clips": [{"name": "x", "length": 1, "bones": {"arm": [{"t": 0}]}}]})",
     ": /clips/0/bones/arm/0: expected \"position\" or \"rotation\""},
    {R"({"clips": [{"name": "x", "length": 1, "fields": [1]}]})", ": /clips/0/fields: expected an object of component fields"},
    {R"({"clips": [{"name": "x", "length": 1, "fields": {"fieldOfView": [{"t": 0, "value": 1}]}}]})",
     ": /clips/0/fields/fieldOfView: expected a component and its field, as in \"Camera.fieldOfView\""},
    {R"({"clips": [{"name": "x", "length": 1, "fields": {"Camera.fieldOfView": [{"t": 0, "value": "wide"}]}}]})",
     ": /clips/0/fields/Camera.fieldOfView/0/value: expected a number"},
    {R"({"clips": [{"name": "x", "length": 1,
         "fields": {"Camera.fieldOfView": [{"t": 0.5, "value": 1}, {"t": 0.5, "value": 2}]}}]})",
     ": /clips/0/fields/Camera.fieldOfView/1/t: keys must be in rising order of time"},
    {R"({"clips": [{"name": "x", "length": 1,)", ": line 1, column 38: unexpected end of input"},
};

// Needs no world or figure, so it does not build on the animation fixture.
class BadClipFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadClipFiles, give_one_error_line_naming_the_file_and_the_json_path) {
    TempContent content;
    const std::string file = content.write("clips/bad.json", GetParam().text);
    Log::Capture log;
    EXPECT_EQ(ClipLibrary::load("bad"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
    // rfind with position 0 matches only at the start, so the check is for a prefix: the parser
    // may add detail after the expected fault. The actual line is printed on failure.
    EXPECT_EQ(log.lines()[0].text.rfind("Clip library: " + file + GetParam().fault, 0), 0u) << log.lines()[0].text;
}

// Makes a separate test of each row, so one failing fault does not hide the others.
INSTANTIATE_TEST_SUITE_P(Faults, BadClipFiles, ::testing::ValuesIn(kBadFiles));

// Both figures start on the good "test" library and are then switched, so "line" would be found if
// the old library stayed in use.
TEST_F(AnimTest, a_broken_or_missing_library_is_reported_once_and_its_players_play_nothing) {
    content.write("clips/broken.json", R"({"clips": 3})");
    Log::Capture log;
    Animation* first = figure("First");
    Animation* second = figure("Second");
    first->setLibrary("broken");
    second->setLibrary("broken");
    EXPECT_FALSE(first->has("line"));
    EXPECT_FALSE(second->play("line"));
    world.frame(1.0 / 60.0);
    // Two players, two queries and a frame all meet the broken library, yet the file is reported
    // once.
    EXPECT_EQ(log.count(Log::Level::Error), 1);
    EXPECT_TRUE(log.contains(content.path("clips/broken.json") + ": /clips: expected an array of clips"));

    // This file name would lead out of the clips folder, so the name itself is refused rather than
    // reported as unreadable.
    first->setLibrary("../scenes/build");
    EXPECT_FALSE(first->has("line"));
    EXPECT_TRUE(log.contains("\"../scenes/build\" is not a resource name")) << "names stay inside content/clips";
    second->setLibrary("missing");
    EXPECT_FALSE(second->has("line"));
    EXPECT_TRUE(log.contains(content.path("clips/missing.json") + ": cannot be read"));
}

TEST(ClipLibrary, keys_interpolate_between_neighbours_and_hold_beyond_the_ends) {
    // Parsing into a local library involves no file; "swing.json" is only the name handed to the
    // parser.
    ClipLibrary lib;
    Json doc = Json::parse(R"({"clips": [{"name": "swing", "length": 2, "wrap": "pingPong", "bones": {"arm": [
        {"t": 0.5, "position": [0, 0, 0], "rotation": [0, 0, 0]},
        {"t": 1.5, "position": [2, 4, 0], "rotation": [0, 90, 0]}]}}]})");
    ASSERT_TRUE(ClipLibrary::parse(doc, "swing.json", lib));
    const AnimationClip& clip = lib.clips.at(0);
    EXPECT_EQ(clip.wrapMode, WrapMode::PingPong);
    const BoneTrack& arm = clip.bones.at(0);
    // The keys sit at 0.5 and 1.5 in a clip of 2 s, so times 0 and 2 lie beyond them and show the
    // first and last key. Time 1 is halfway and gives y = 2.
    EXPECT_FLOAT_EQ(arm.positionAt(0.0f).x, 0.0f);
    EXPECT_FLOAT_EQ(arm.positionAt(1.0f).y, 2.0f);
    EXPECT_FLOAT_EQ(arm.positionAt(2.0f).x, 2.0f);
    EXPECT_NEAR(arm.rotationAt(1.0f).eulerAngles().y, 45.0f, 1e-3) << "halfway, halfway round";
    // Three quarters of the way round is 67.5 degrees. A normalised blend of the two rotations
    // gives about 68.4 there, which the wide tolerance accepts; at the halfway point both methods
    // give 45.
    EXPECT_NEAR(arm.rotationAt(1.25f).eulerAngles().y, 67.5f, 1.5f) << "close to the pace of the arc";
    EXPECT_NEAR(arm.rotationAt(1.5f).eulerAngles().y, 90.0f, 1e-3);
}

TEST(ClipLibrary, every_shipped_library_loads) {
    namespace fs = std::filesystem;
    Log::Capture log;
    int count = 0;
    // No temporary content is set up here, so this walks the real clips folder. The file name
    // without its extension is the library name that load() takes.
    for (const auto& e : fs::directory_iterator(Content::path("clips"))) {
        if (e.path().extension() != ".json") continue;
        ++count;
        auto library = ClipLibrary::load(e.path().stem().string());
        ASSERT_TRUE(library) << e.path();
        EXPECT_FALSE(library->clips.empty()) << e.path();
    }
    // Without this the test would pass on a folder that holds no library.
    EXPECT_GT(count, 0);
    EXPECT_EQ(log.count(Log::Level::Error), 0);
}

// Every number of every clip, so that a library read back from the cache can be held against one parsed.
std::vector<float> numbersOf(const ClipLibrary& lib, std::string& names) {
    std::vector<float> out;
    for (const AnimationClip& c : lib.clips) {
        names += c.name + ";";
        // The bone count goes in too, so that tracks cannot shift from one clip to the next
        // unnoticed.
        out.insert(out.end(), {c.length, static_cast<float>(c.wrapMode), static_cast<float>(c.bones.size())});
        for (const BoneTrack& b : c.bones) {
            names += b.bone + ",";
            for (const PositionKey& k : b.positions) out.insert(out.end(), {k.time, k.value.x, k.value.y, k.value.z});
            // The negative marks end each key list. Key times are 0 or more, so a mark cannot be
            // taken for the start of another key.
            out.push_back(-1);
            for (const RotationKey& k : b.rotations) out.insert(out.end(), {k.time, k.value.x, k.value.y, k.value.z, k.value.w});
            out.push_back(-2);
        }
    }
    return out;
}

TEST(ClipLibrary, a_library_read_from_the_cache_is_the_one_its_file_makes_until_the_file_changes) {
    TempCache cache;
    Log::Capture log;
    std::string parsedNames, cachedNames;
    // An earlier test in the same process may have loaded "hero" already; it would then come from
    // memory and no cache file would be written.
    ClipLibrary::clearCache();
    auto parsed = ClipLibrary::load("hero");
    ASSERT_TRUE(parsed);
    // The inode identifies the file itself, so a cache file replaced by a new one can be told from
    // one that was only read.
    const ino_t kept = TempCache::inode(cache.file("clips-hero"));
    ASSERT_NE(kept, 0u);
    ClipLibrary::clearCache();
    auto cached = ClipLibrary::load("hero");
    ASSERT_TRUE(cached);
    // The first library is still held, so its address cannot have been reused and a different
    // pointer means a second load.
    EXPECT_NE(cached, parsed) << "read again, from the cache";
    EXPECT_EQ(TempCache::inode(cache.file("clips-hero")), kept) << "read, not parsed and written again";
    // This call also fills the two name strings, so it has to come before they are compared.
    EXPECT_EQ(numbersOf(*cached, cachedNames), numbersOf(*parsed, parsedNames));
    EXPECT_EQ(cachedNames, parsedNames);
    EXPECT_EQ(cached->file, parsed->file);
    EXPECT_TRUE(log.lines().empty());

    // A file changed between runs is parsed again; a damaged cache is parsed over, with one line.
    TempContent content;
    const std::string file = content.write("clips/edited.json", R"({"clips": [{"name": "a", "length": 1}]})");
    ASSERT_EQ(ClipLibrary::load("edited")->clips.at(0).name, "a");
    // The temporary stream closes at the end of the statement, so the new text is on disk before
    // the library is loaded again.
    std::ofstream(file, std::ios::trunc) << R"({"clips": [{"name": "b", "length": 2, "wrap": "loop"}]})";
    ClipLibrary::clearCache();
    auto edited = ClipLibrary::load("edited");
    ASSERT_EQ(edited->clips.size(), 1u);
    EXPECT_EQ(edited->clips[0].name, "b");
    EXPECT_EQ(edited->clips[0].wrapMode, WrapMode::Loop);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Clip library \"edited\": the cached copy in \"" + cache.file("clips-edited") + "\" is out of date"));

    std::string bytes;
    {
        std::ifstream in(cache.file("clips-edited"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Flipping one bit keeps the size the same, so the damage shows only in the contents.
    bytes.back() ^= 1;
    std::ofstream(cache.file("clips-edited"), std::ios::binary | std::ios::trunc) << bytes;
    ClipLibrary::clearCache();
    EXPECT_EQ(ClipLibrary::load("edited")->clips.at(0).name, "b");
    // The count runs on from the stale cache above: one line for that and one for the damage.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("is damaged (its contents do not match their checksum); made again"));
    // Forgets the libraries of the temporary folder, so that later tests in this process do not
    // get them from memory.
    ClipLibrary::clearCache();
}

TEST(ClipLibrary, the_example_figure_plays_its_idle_clip) {
    // Declared before the world so that it is destroyed after it, as the world has been given its
    // address.
    AnimationSystem system;
    World world;
    world.addSystem(&system);
    const Prefab* prefab = Resources::load("Prefabs/ExampleFigure");
    ASSERT_NE(prefab, nullptr);
    GameObject* figure = instantiate(*prefab, {0, 0, 0}, Quaternion::identity());
    ASSERT_NE(figure, nullptr);
    auto* a = figure->getComponent<Animation>();
    // True before any frame has run: creating the figure is enough to start its clip.
    EXPECT_TRUE(a->isPlaying("idle"));
    Transform* body = figure->transform().find("body");
    // Read before the first frame, while the body is still where the prefab puts it.
    const float standing = body->localPosition().y;
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60.0);
    EXPECT_NEAR(body->localPosition().y, standing - 0.03f, 1e-3) << "a second into idle, the body is lowest";
}

}  // namespace
}  // namespace stin::test
