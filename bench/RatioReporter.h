#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tarsk::bench {

/// Prints each result as the console reporter does and, at the end, each benchmark's median as a ratio to the median of
/// its group's baseline in the same run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    /// In colour on a terminal only.
    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Result {
        std::string name;
        double seconds;
        bool median;
    };

    std::vector<Result> results_;
};

} // namespace tarsk::bench
