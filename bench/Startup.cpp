#include "bench/Benchmarks.h"
#include "bench/Scratch.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

void WaitFor(pid_t child, const std::string& name) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error(name + " cannot be waited for");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(name + " failed with status " + std::to_string(status));
    }
}

void RunToEnd(const std::vector<std::string>& command) {
    WaitFor(Launch(command), command.front());
}

namespace {

/// The most memory that a program holds at once, in megabytes. A program started from this one would also count the
/// memory of this one when it was started, so a small one in between starts it and measures it.
double PeakMegabytes(const std::vector<std::string>& command) {
    const Scratch scratch;
    const std::string report = (scratch.Root() / "peak").string();
    std::vector<std::string> measured{"/usr/bin/time", "-f", "%M", "-o", report};
    measured.insert(measured.end(), command.begin(), command.end());
    RunToEnd(measured);
    return std::stod(engine::ReadTextFile(report)) / 1024;
}

} // namespace

void RegisterStartup(const std::string& package, const std::string& data) {
    // The window that draws one picture shows how much of the client's start the renderer takes to draw at all.
    const std::vector<std::vector<std::string>> commands{
        {TARSK_BARE_WINDOW},
        {TARSK_BARE_WINDOW, "--draw"},
        {TARSK_CLIENT, "--package", package, "--data", data, "--headless", "--frames", "1", "--fixed-step"},
    };
    const std::vector<std::string> names{std::string(kBaseline), "drawing", "tarsk"};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Once before measuring, which also makes the data folder and fills the file cache.
        RunToEnd(commands[i]);
        benchmark::RegisterBenchmark(("Startup/" + names[i]).c_str(),
                                     [command = commands[i]](benchmark::State& state) {
                                         for (auto _ : state) try {
                                                 RunToEnd(command);
                                             } catch (const std::exception& failure) {
                                                 state.SkipWithError(failure.what());
                                                 break;
                                             }
                                         try {
                                             state.counters["peak_MB"] = PeakMegabytes(command);
                                         } catch (const std::exception& failure) {
                                             state.SkipWithError(failure.what());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace tarsk::bench
