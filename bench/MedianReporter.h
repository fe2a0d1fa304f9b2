#pragma once
// What the benchmarks that compare two ways of doing one job share: the runs of the two alternate, so
// that a busy machine slows them alike, and the summary compares their medians over the repetitions.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "BenchFlags.h"

namespace stin::bench {

// The usual table, and each benchmark's median real time (its only run's time without repetitions).
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median[r.run_name.function_name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && !median.count(r.run_name.function_name))
                median[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> median;  // by benchmark name, in the benchmarks' unit
};

// Runs the benchmarks interleaved, 5 repetitions unless the command line says otherwise.
inline void runInterleaved(int argc, char** argv, MedianReporter& reporter) {
    initializeBenchmarks(argc, argv, {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace stin::bench
