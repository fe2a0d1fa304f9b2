/*
 * Hands a command to the shell, waits for it to end and returns its exit code with both output
 * streams, which pass through two temporary files.
 */
#pragma once
// Runs a shell command in the repository's folder and keeps what it printed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace stin::test {

struct ProgramRun {
    // Stays -1 when the command did not exit normally, for instance when a signal ended it.
    int exitCode = -1;
    std::string out, err;
};

inline ProgramRun runProgram(const std::string& command) {
    namespace fs = std::filesystem;
    // Together with the process id this keeps file names apart, both between calls and between
    // test programs running at once.
    static int counter = 0;
    const fs::path base = fs::temp_directory_path() / ("stin-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const std::string out = base.string() + ".out", err = base.string() + ".err";
    // The redirections bind to the last command of the string: for "a; b" only what b prints is
    // kept.
    const std::string line = "cd '" + std::string(STIN_TEST_DIR) + "/..' && " + command + " > '" + out + "' 2> '" + err + "'";
    const int status = std::system(line.c_str());
    auto slurp = [](const std::string& file) {
        std::ostringstream s;
        s << std::ifstream(file).rdbuf();
        return s.str();
    };
    ProgramRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    fs::remove(out);
    fs::remove(err);
    return r;
}

}  // namespace stin::test
