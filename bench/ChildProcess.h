#pragma once
// Whole stin processes for the benchmarks that time or measure them.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace stin::bench {

struct ChildRun {
    int exitCode = -1;       // -1: it could not start or did not exit by itself
    double peakMegabytes = 0;  // its peak resident size
};

inline ChildRun runChild(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ChildRun run;
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

}  // namespace stin::bench
