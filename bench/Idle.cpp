#include "bench/Benchmarks.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tarsk::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// The client's frame rate while it is not paused.
constexpr int kFrameRate = 30;
/// Long enough for the client's splash and boot to be over.
constexpr std::chrono::seconds kSettle(2);
constexpr std::chrono::seconds kMeasured(3);

/// The processor time that a running process has had so far, over all of its threads.
double CpuSecondsOf(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) throw std::runtime_error("the program ended before it was measured");
    // The name may hold spaces, so the fields are counted from its end: the state, then ten more before the times.
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 0; field < 11; ++field) fields >> skipped;
    long userTicks = 0;
    long systemTicks = 0;
    fields >> userTicks >> systemTicks;
    return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// The processor time of one measured stretch, set as the iteration's time; its share of the wall time is a counter.
void MeasureIdle(benchmark::State& state, const std::vector<std::string>& command) {
    double share = 0;
    for (auto _ : state) try {
            const pid_t child = Launch(command);
            std::this_thread::sleep_for(kSettle);
            const double cpuBefore = CpuSecondsOf(child);
            const auto before = Clock::now();
            std::this_thread::sleep_for(kMeasured);
            const double cpu = CpuSecondsOf(child) - cpuBefore;
            const std::chrono::duration<double> wall = Clock::now() - before;
            WaitFor(child, command.front());
            state.SetIterationTime(cpu);
            share = std::max(share, cpu / wall.count());
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            break;
        }
    state.counters["cpu_share"] = share;
}

} // namespace

void RegisterIdle(const std::string& package, const std::string& data) {
    // Frames enough to outlast the measurement by a second.
    const std::string frames = std::to_string((kSettle + kMeasured + std::chrono::seconds(1)).count() * kFrameRate);
    const std::vector<std::pair<std::string, std::vector<std::string>>> programs{
        {std::string(kBaseline), {TARSK_BARE_WINDOW, frames, std::to_string(kFrameRate)}},
        {"tarsk", {TARSK_CLIENT, "--package", package, "--data", data, "--headless", "--frames", frames}},
    };
    for (const auto& [name, command] : programs) {
        benchmark::RegisterBenchmark(("Idle/" + name).c_str(),
                                     [command](benchmark::State& state) { MeasureIdle(state, command); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3);
    }
}

} // namespace tarsk::bench
