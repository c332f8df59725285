#pragma once

#include "engine/base/Files.h"

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tarsk::test {

/// What a program that ran to its end left behind.
struct ProgramRun {
    int exitStatus = -1;
    /// Standard output and standard error, interleaved as written.
    std::string output;
};

/// One of the built programs (`tarsk`, `tarsk-pack`, `tarsk-services`), started with these arguments, for a test
/// that watches it while it runs. No shell is involved, so arguments need no quoting. If it still runs when this
/// ends, it is stopped.
class RunningProgram {
public:
    RunningProgram(const std::string& name, const std::vector<std::string>& arguments);
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    pid_t Id() const { return id_; }
    /// What it wrote so far.
    std::string Output() const;
    /// Waits until its output holds `text` and the end of that line, and gives what it has written so far. Empty when
    /// the program ended or the time ran out before then.
    std::string WaitFor(const std::string& text, std::chrono::seconds limit);
    /// Waits for it to end of its own accord.
    ProgramRun Wait();
    /// Asks it to end, and waits.
    ProgramRun Stop();

private:
    const std::string name_;
    pid_t id_ = 0;
    std::optional<int> exitStatus_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool ended_ = false;
    std::thread reader_;
};

/// Runs one of the built programs and waits for it.
ProgramRun RunProgram(const std::string& name, const std::vector<std::string>& arguments);

/// Starts a program of the system, found on the search path, in a folder with its output to `log`; gives its
/// process id, or -1.
pid_t SpawnIn(const engine::Path& folder, const std::string& program, const std::vector<std::string>& arguments,
              const engine::Path& log = "/dev/null");

/// Runs a program of the system in a folder to its end; gives its exit status, or -1.
int RunProgramIn(const engine::Path& folder, const std::string& program, const std::vector<std::string>& arguments);

} // namespace tarsk::test
