// Runs under a display: a level started directly in a window finds the store's first-run defaults.
#include <gtest/gtest.h>

#include "platform/store/ProgressStore.h"
#include "platform/store/TempDir.h"
#include "support/RunProgram.h"

namespace stin::test {
namespace {

TEST(WindowedStart, a_level_started_directly_gets_the_first_run_defaults_before_it_loads) {
    TempDir dir;
    const std::string store = dir.file("progress.sqlite");
    const ProgramRun r = runProgram("'" + std::string(STIN_BINARY) + "' --scene playground --screenshot '" +
                                    dir.file("shot.png") + "' --frames 2 --store '" + store + "'");
    ASSERT_EQ(0, r.exitCode) << r.err;
    ProgressStore saved(store);
    EXPECT_FLOAT_EQ(1.5f, saved.getFloat("HorizontalFreeLook"));
    EXPECT_EQ(20, saved.getInt("gold"));
    EXPECT_FALSE(saved.hasKey("zacatek")) << "the menu's own write, not a first-run default";
}

}  // namespace
}  // namespace stin::test
