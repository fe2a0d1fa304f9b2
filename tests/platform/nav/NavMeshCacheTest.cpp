// A scene's navigation mesh is read back from the disk cache while what it is built from stays the same,
// and built again (and kept again) when that changes or when the cached file cannot be trusted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "NavFixture.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Hash64.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Content.h"
#include "platform/scene/Resources.h"
#include "support/TempCache.h"

namespace stin::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the bytes come back unchanged; a file that cannot be
// opened yields an empty string.
std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The temporary stream is closed at the end of the statement, so the bytes have left its buffer
// before the caller goes on to build.
void spill(const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

class NavCacheTest : public NavTest {
protected:
    // The wall is a static collider and so part of the mesh, while the crate has a Rigidbody and
    // must stay out of it. The scene name also decides the cache file's name, which file() has to
    // match.
    NavCacheTest() {
        world.activeSceneName = "cached";
        floor({0, 0, 0}, 20, 20);
        wall = box("Wall", {0, 1, 2}, {6, 2, 0.5f});
        GameObject* crate = box("Crate", {4, 0.5f, -4}, {1, 1, 1});
        crate->addComponent<Rigidbody>();
        settings = world.createObject("Settings")->addComponent<NavMeshSettings>();
    }

    // What the mesh answers: its size and the nearest point of it around a grid over the floor.
    std::vector<float> answers() {
        // The polygon count comes first, then four floats for each of 13 x 13 grid points (-9 to 9
        // in steps of 1.5), 677 values in all. Steps of 1.5 are exact in a float, so the last row
        // at 9 is not lost to rounding.
        std::vector<float> out{static_cast<float>(nav.polygonCount())};
        for (float x = -9; x <= 9; x += 1.5f)
            for (float z = -9; z <= 9; z += 1.5f) {
                Vector3 p;
                const bool found = nav.samplePosition({x, 0.3f, z}, 1.0f, p);
                out.insert(out.end(), {found ? 1.0f : 0.0f, p.x, p.y, p.z});
            }
        return out;
    }
    std::string file() const { return cache.file("navmesh-cached"); }

    TempCache cache;
    GameObject* wall;
    NavMeshSettings* settings;
};

TEST_F(NavCacheTest, a_mesh_is_read_back_until_what_it_is_built_from_changes) {
    Log::Capture log;
    build();
    const std::vector<float> built = answers();
    // The inode tells which file lies at the path: a mesh that is only read leaves the number
    // alone, one written again is expected to change it. Zero is taken to mean that there is no
    // file.
    const ino_t first = TempCache::inode(file());
    ASSERT_NE(first, 0u) << "kept in the cache";

    build();
    EXPECT_EQ(answers(), built) << "the mesh read back answers as the one built";
    EXPECT_EQ(TempCache::inode(file()), first) << "read, not built and written again";
    // Two changes that must not make the cached mesh stale: the crate moves but has a body, and
    // the destination range is a setting the mesh does not depend on.
    world.find("Crate")->transform().setPosition({-4, 0.5f, 4});
    settings->destinationRange = 7;
    build();
    EXPECT_EQ(TempCache::inode(file()), first) << "bodies and the destination range are not part of the mesh";
    EXPECT_TRUE(log.lines().empty());

    wall->transform().setPosition({0, 1, -2});
    build();
    // Becomes the new baseline, so that the check after the radius change cannot pass merely
    // because the wall had moved.
    const ino_t moved = TempCache::inode(file());
    EXPECT_NE(moved, first) << "a static collider moved";
    EXPECT_NE(answers(), built);
    settings->agentRadius = 0.6f;
    build();
    EXPECT_NE(TempCache::inode(file()), moved) << "the agent changed";
    // One line for the moved wall and one for the new radius. The very first build, which found no
    // file, logged nothing, as the empty check above shows.
    EXPECT_EQ(log.lines().size(), 2u);
    for (const Log::Line& l : log.lines()) {
        EXPECT_EQ(l.level, Log::Level::Info);
        EXPECT_NE(l.text.find("Navigation mesh of scene \"cached\": the cached copy in \"" + file() + "\" is out of date; made again"),
                  std::string::npos) << l.text;
    }
}

// The layout of a cache file, as far as the damage below needs it: the header holds the checksum of
// the payload at byte 28 and the payload starts at byte 36; the mesh's first tile starts 40 bytes
// into the payload, and its header counts its polygons 24 bytes in.
void damageTileKeepingChecksum(std::string& bytes) {
    // The count sits at byte 36 + 40 + 24 = 100 and is copied out and back with memcpy, since a
    // char buffer promises no alignment for an integer. The sum has to be taken after the count is
    // changed: it then matches the payload, and the file can only be refused by a look at the mesh
    // itself.
    std::int32_t polygons;
    std::memcpy(&polygons, &bytes[36 + 40 + 24], 4);
    ++polygons;
    std::memcpy(&bytes[36 + 40 + 24], &polygons, 4);
    const std::uint64_t sum = Hash64().add(bytes.data() + 36, bytes.size() - 36).value();
    std::memcpy(&bytes[28], &sum, 8);
}

TEST_F(NavCacheTest, a_damaged_or_foreign_cache_file_is_built_again_with_one_line) {
    build();
    const std::vector<float> built = answers();
    const std::string good = slurp(file());
    // The damage names the case in a failure trace, and the second text is the part of the log
    // line that tells this damage from the others.
    struct Case {
        const char* damage;
        const char* says;
        std::function<void(const std::string&)> apply;
    };
    // The damaged copies start from the good bytes, so no case inherits the damage of the one
    // before. The FIFO matters for more than its contents: a plain open for reading waits until a
    // writer appears, so a build that did not look first would hang here.
    const Case cases[] = {
        {"cut short", "is damaged (cut short)", [&](const std::string& f) { spill(f, good.substr(0, good.size() / 2)); }},
        {"empty", "is damaged (not a cache file)", [&](const std::string& f) { spill(f, ""); }},
        {"not one of ours", "is damaged (not a cache file)", [&](const std::string& f) { spill(f, std::string(500, 'x')); }},
        {"another version", "is out of date", [&](const std::string& f) { std::string b = good; ++b[8]; spill(f, b); }},
        {"a flipped byte", "is damaged (its contents do not match their checksum)",
         [&](const std::string& f) { std::string b = good; b[b.size() - 7] ^= 0x10; spill(f, b); }},
        {"a tile that does not add up", "does not hold a whole mesh",
         [&](const std::string& f) { std::string b = good; damageTileKeepingChecksum(b); spill(f, b); }},
        {"a FIFO in its place", "is damaged (not a cache file)",
         [&](const std::string& f) { fs::remove(f); ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        c.apply(file());
        {
            // The inner block ends this capture before the next one starts, which keeps the line
            // about the damage out of the count for the second build.
            Log::Capture log;
            build();
            EXPECT_EQ(answers(), built);
            // Has to be an ASSERT, because the checks below read the first line.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].text.find(file()), std::string::npos) << log.lines()[0].text;
            EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
        }
        Log::Capture again;
        // Taken after the repair, so an unchanged number shows that the second build read the
        // rewritten file.
        const ino_t rewritten = TempCache::inode(file());
        build();
        EXPECT_TRUE(again.lines().empty()) << "kept whole again";
        EXPECT_EQ(TempCache::inode(file()), rewritten);
        EXPECT_EQ(answers(), built);
    }
}

TEST_F(NavCacheTest, a_cache_folder_that_cannot_be_made_still_plays_and_says_so_once) {
    // A folder below a plain file cannot be made, not even by root.
    const fs::path blocker = cache.path() / "a file";
    spill(blocker.string(), "");
    // From here on the cache points below a plain file, so neither build can store its mesh and
    // both have to make it anew.
    DiskCache::setDir((blocker / "stin").string());
    Log::Capture log;
    build();
    const std::vector<float> built = answers();
    build();
    EXPECT_EQ(answers(), built);
    // Counted after two builds, so a warning repeated for the second one would fail here.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Warning);
    EXPECT_NE(log.lines()[0].text.find("Cache folder \"" + (blocker / "stin").string() + "\" cannot be written"),
              std::string::npos) << log.lines()[0].text;
}

TEST(NavCacheScenario, a_demo_plays_the_same_from_a_cold_and_a_warm_cache) {
    TempCache cache;
    const std::string demo = Content::path("demos/nav_playground.json");
    auto play = [&] {
        // As a new process would: nothing read yet but what the disk cache holds.
        Resources::clearCache();
        ClipLibrary::clearCache();
        AudioClip::clearCache();
        ScenarioResult r = ScenarioRunner::runFile(demo);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        // Timing differs from run to run and would spoil the comparison of the two results.
        r.result.erase("timing");
        return r.result;
    };
    const Json cold = play();
    const ino_t kept = TempCache::inode(cache.file("navmesh-nav_playground"));
    ASSERT_NE(kept, 0u);
    const Json warm = play();
    EXPECT_EQ(TempCache::inode(cache.file("navmesh-nav_playground")), kept) << "the mesh was read, not built";
    // Compares the complete results as text, so any value that depends on whether the mesh was
    // built or read shows up.
    EXPECT_EQ(cold.dump(), warm.dump());
}

}  // namespace
}  // namespace stin::test
