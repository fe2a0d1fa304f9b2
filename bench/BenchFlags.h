#pragma once
// Google Benchmark's flags for one of our programs: its defaults go first, so that the same flags
// given on the command line come later and win.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace stin {

inline void initializeBenchmarks(int argc, char** argv, std::vector<std::string> defaults) {
    std::vector<char*> args(argv, argv + argc);
    for (std::size_t i = 0; i < defaults.size(); ++i)
        args.insert(args.begin() + 1 + static_cast<std::ptrdiff_t>(i), defaults[i].data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}

}  // namespace stin
