// Runs under a display: the README's command examples run as printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/store/TempDir.h"
#include "support/Readme.h"
#include "support/RunProgram.h"

namespace stin::test {
namespace {

TEST(ReadmeExamples, every_stin_command_runs_as_printed) {
    const std::vector<std::string> blocks = readmeBlocks("sh");
    ASSERT_FALSE(blocks.empty());
    TempDir home;
    int commands = 0;
    for (const std::string& block : blocks) {
        std::istringstream lines(block);
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("stin ")) continue;
            ++commands;
            SCOPED_TRACE(line);
            // The player's own progress stays untouched.
            const std::string command = "env XDG_DATA_HOME='" + home.path().string() + "' '" + STIN_BINARY + "'" + line.substr(4);
            const bool ends = line.find("--screenshot") != std::string::npos || line.find("--headless") != std::string::npos;
            // One that plays until the window closes must still be playing when it is stopped.
            const ProgramRun r = runProgram(ends ? command : "timeout 3 " + command);
            EXPECT_EQ(ends ? 0 : 124, r.exitCode) << r.err;
            EXPECT_EQ(std::string::npos, r.err.find("stin: error")) << r.err;
        }
    }
    EXPECT_GT(commands, 0);
    std::filesystem::remove("/tmp/playground.png");
}

}  // namespace
}  // namespace stin::test
