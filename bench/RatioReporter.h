#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tarsk::bench {

/// Prints each result as the console reporter does and, at the end, each benchmark's median as a ratio to the median of
/// its group's baseline in the same run. A counter in megabytes ("_MB") is also given as the difference to the
/// baseline's; a counter "to_NAME" is a ratio that the benchmark took itself, to rounds of NAME that took turns with
/// its own, and is given as it stands.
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
        std::map<std::string, double> megabytes;
        std::map<std::string, double> ratios;
    };

    std::vector<Result> results_;
};

} // namespace tarsk::bench
