#include "bench/Benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace tarsk::bench {

pid_t Launch(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int failure = posix_spawn(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error(command.front() + " does not start: " + std::strerror(failure));
    return child;
}

Usage WaitFor(pid_t child, const std::string& name) {
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) throw std::runtime_error(name + " cannot be waited for");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(name + " failed with status " + std::to_string(status));
    }
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024};
}

Usage RunToEnd(const std::vector<std::string>& command) {
    return WaitFor(Launch(command), command.front());
}

void RegisterStartup(const std::string& package, const std::string& data) {
    const std::vector<std::vector<std::string>> commands{
        {TARSK_BARE_WINDOW},
        {TARSK_CLIENT, "--package", package, "--data", data, "--headless", "--frames", "1", "--fixed-step"},
    };
    const std::vector<std::string> names{std::string(kBaseline), "tarsk"};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Once before measuring, which also makes the data folder and fills the file cache.
        RunToEnd(commands[i]);
        benchmark::RegisterBenchmark(("Startup/" + names[i]).c_str(),
                                     [command = commands[i]](benchmark::State& state) {
                                         double peak = 0;
                                         for (auto _ : state) try {
                                                 peak = std::max(peak, RunToEnd(command).peakMegabytes);
                                             } catch (const std::exception& failure) {
                                                 state.SkipWithError(failure.what());
                                                 break;
                                             }
                                         state.counters["peak_MB"] = peak;
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace tarsk::bench
