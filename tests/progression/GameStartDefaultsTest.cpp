// A level started directly - no menu before it - finds the store completed with the first-run defaults.
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/store/TempDir.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/World.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/StoreJson.h"
#include "progression/FirstRunDefaults.h"

namespace stin {
namespace {

// A value as the store's JSON writes it: {"int": 3}.
Json stored(const char* type, Json value) { return Json{{type, std::move(value)}}; }

// Runs an empty scene for a moment through ScenarioRunner and reads the store it reports at the
// end, so what is found there comes from starting the game and not from a menu.
class GameStartDefaults : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the scene file is complete
    // before any run reads it.
    GameStartDefaults() { std::ofstream(scene) << R"({"objects": []})"; }
    // The presets go into the scenario itself, while storePath names a store file that exists
    // beforehand. A failed run is reported here with its error text.
    ScenarioResult run(Json store, const std::string& storePath = {}) const {
        const Json s{{"scene", scene}, {"seconds", 0.05}, {"store", std::move(store)}};
        ScenarioResult r = ScenarioRunner::run(s, "start", storePath);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r;
    }
    // The six blocks on an empty store, as the store's JSON.
    static Json sixBlocks() {
        World world;
        ProgressStore store;
        // The defaults are written through the world's store, so it has to be registered first. It
        // is removed again before it goes out of scope, which happens earlier than for the world.
        world.addSystem(&store);
        completeFirstRunDefaults();
        world.removeSystem(&store);
        return storeToJson(store);
    }

    // Must stay above scene, whose initialiser uses it: members are set up in the order of their
    // declaration.
    test::TempDir dir;
    std::string scene = dir.file("empty.json");
};

TEST_F(GameStartDefaults, an_empty_store_gets_the_six_blocks_before_the_scene_loads_but_not_the_menus_zacatek) {
    Json store = run(Json::object()).result["store"];
    EXPECT_EQ(store, sixBlocks());
    EXPECT_FALSE(store.contains("zacatek"));
    EXPECT_EQ(store["HorizontalFreeLook"], stored("float", 1.5));
}

TEST_F(GameStartDefaults, scenario_presets_win_even_within_a_block_whose_guard_is_missing) {
    // gold is a guard key, yet zbran of the same block is still written. A preset therefore does
    // not count as a stored guard.
    Json store = run(Json::parse(R"({"VerticalFreeLook": {"float": 0.5}, "gold": {"int": 7}})")).result["store"];
    EXPECT_EQ(store["VerticalFreeLook"], stored("float", 0.5));
    EXPECT_EQ(store["HorizontalFreeLook"], stored("float", 1.5));
    EXPECT_EQ(store["gold"], stored("int", 7));
    EXPECT_EQ(store["zbran"], stored("string", "mec"));
}

TEST_F(GameStartDefaults, a_stored_value_is_never_overwritten) {
    const std::string path = dir.file("progress.sqlite");
    {
        // The inner scope closes the store before the run opens the same file.
        ProgressStore saved(path);
        saved.setInt("gold", 500);
        saved.setFloat("HorizontalFreeLook", 0.25f);
        saved.setInt("7", 3);
        // The guard of the first block, which therefore is skipped as a whole: level stays
        // missing, and 7 keeps its 3.
        saved.setInt("ad", 0);
    }
    Json store = run(Json::object(), path).result["store"];
    EXPECT_EQ(store["gold"], stored("int", 500));
    EXPECT_EQ(store["HorizontalFreeLook"], stored("float", 0.25));
    EXPECT_FALSE(store.contains("VerticalFreeLook")) << "its block's guard was there";
    EXPECT_EQ(store["7"], stored("int", 3));
    EXPECT_FALSE(store.contains("level")) << "the block of \"ad\" did not run";
    // Level 40 belongs to the block guarded by "25", which is not in the saved file.
    EXPECT_EQ(store["40"], stored("int", 0)) << "the later blocks did";
}

}  // namespace
}  // namespace stin
