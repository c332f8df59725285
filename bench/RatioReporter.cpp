/*
 * Passes every batch of runs on to the console reporter and keeps one result per benchmark name,
 * which `Finalize` turns into a table of ratios. A benchmark belongs to the group named by the
 * text before its last slash, and is compared with that group's baseline. As the comparison waits
 * until all runs are in, the baseline may be measured before or after the others.
 */
#include "bench/RatioReporter.h"

#include "bench/Benchmarks.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>

namespace tarsk::bench {
namespace {

// "LoopList/keys100000" gives "LoopList"; a name without a slash is returned whole.
std::string_view GroupOf(std::string_view name) {
    return name.substr(0, name.rfind('/'));
}

std::string Duration(double seconds) {
    if (seconds >= 1e-3) return fmt::format("{:.1f} ms", seconds * 1e3);
    return fmt::format("{:.1f} us", seconds * 1e6);
}

} // namespace

RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Without repetitions there is no median, and the one result stands for it.
        if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) continue;
        // The function name leaves out arguments and suffixes such as the real-time mark, so runs
        // that differ only in those share one entry.
        const std::string& name = run.run_name.function_name;
        const auto known = std::ranges::find(results_, name, &Result::name);
        // The adjusted time is in the run's own unit: 1500 us divided by 1e6 gives 0.0015 seconds.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        Result result{name, seconds, median, {}, {}};
        for (const auto& [counter, value] : run.counters) {
            if (counter.ends_with("_MB")) result.megabytes[counter] = value;
            // The prefix is cut off, so "to_clear" is kept as "clear".
            if (counter.starts_with("to_")) result.ratios[counter.substr(3)] = value;
        }
        if (known == results_.end()) {
            // A median replaces whatever was kept, while a single run replaces only another single
            // run, so a median is never lost to a later repetition.
            results_.push_back(std::move(result));
        } else if (median || !known->median) {
            *known = std::move(result);
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nEach median against its baseline's in this run:\n";
    for (const Result& result : results_) {
        if (result.name.ends_with(fmt::format("/{}", kBaseline))) continue;
        const std::string baselineName = fmt::format("{}/{}", GroupOf(result.name), kBaseline);
        const auto baseline = std::ranges::find(results_, baselineName, &Result::name);
        if (baseline == results_.end()) {
            out << fmt::format("{:<24} {:>10}   (no baseline measured)\n", result.name, Duration(result.seconds));
        } else {
            // With 3 ms against a baseline of 2 ms this prints 1.50, so values above one are
            // slower than the baseline.
            out << fmt::format("{:<24} {:>10}   {:6.2f} x {} ({})\n", result.name, Duration(result.seconds),
                               result.seconds / baseline->seconds, baselineName, Duration(baseline->seconds));
            for (const auto& [counter, value] : result.megabytes) {
                const auto base = baseline->megabytes.find(counter);
                // A memory counter that the baseline lacks has nothing to be compared with and is
                // left out.
                if (base == baseline->megabytes.end()) continue;
                out << fmt::format("{:<24} {:>10}   {:+6.1f} MB against {:.1f} MB\n", "",
                                   fmt::format("{:.1f} MB", value), value - base->second, base->second);
            }
            for (const auto& [other, ratio] : result.ratios) {
                out << fmt::format("{:<24} {:>10}   {:6.2f} x its {} rounds, which took turns with these\n", "", "",
                                   ratio, other);
            }
        }
    }
}

} // namespace tarsk::bench
