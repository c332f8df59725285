#include "bench/Benchmarks.h"
#include "bench/Scratch.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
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

using Clock = std::chrono::steady_clock;

struct Run {
    /// From the launch to the moment the program begins to end, when its own work is done.
    double toExit = 0;
    /// From the launch to the moment the system reports it ended, after it has taken back all its memory.
    double toEnd = 0;
};

/// Runs a program to its end, and notes when it begins to end. Its start is over by then: what follows is the system
/// taking back its memory, which takes longer the more the process has touched, and which the system may finish before
/// telling the parent or after (a process that ends soon after starting its threads is reported ended sooner).
Run RunTimed(const std::vector<std::string>& command) {
    const Clock::time_point start = Clock::now();
    const pid_t child = Launch(command);
    // Seized only once it runs the program: the launch returns after the child has replaced itself, which is a long
    // way from its exit. Only its main thread is traced, and only its exit stops it.
    if (ptrace(PTRACE_SEIZE, child, nullptr, PTRACE_O_TRACEEXIT) != 0) {
        const int failure = errno;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        throw std::runtime_error(command.front() + " cannot be traced: " + std::strerror(failure));
    }
    Run run;
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, 0) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(command.front() + " cannot be waited for");
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            run.toEnd = std::chrono::duration<double>(Clock::now() - start).count();
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                throw std::runtime_error(command.front() + " failed with status " + std::to_string(status));
            }
            return run;
        }
        if (!WIFSTOPPED(status)) continue;
        const int event = status >> 16;
        if (event == PTRACE_EVENT_EXIT) run.toExit = std::chrono::duration<double>(Clock::now() - start).count();
        // A stop that is no event is a signal for the program, which it gets as it would untraced.
        ptrace(PTRACE_CONT, child, nullptr, event == 0 ? WSTOPSIG(status) : 0);
    }
}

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
                                         double toEnd = 0;
                                         for (auto _ : state) try {
                                                 const Run run = RunTimed(command);
                                                 state.SetIterationTime(run.toExit);
                                                 toEnd += run.toEnd;
                                             } catch (const std::exception& failure) {
                                                 state.SkipWithError(failure.what());
                                                 break;
                                             }
                                         state.counters["ended_ms"] =
                                             benchmark::Counter(toEnd * 1e3 / static_cast<double>(state.iterations()));
                                         try {
                                             state.counters["peak_MB"] = PeakMegabytes(command);
                                         } catch (const std::exception& failure) {
                                             state.SkipWithError(failure.what());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(2)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace tarsk::bench
