#pragma once

#include "engine/base/Files.h"

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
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

/// Runs one of the built programs (`tarsk`, `tarsk-pack`) with these arguments and waits for it. No shell is involved,
/// so arguments need no quoting.
ProgramRun RunProgram(const std::string& name, const std::vector<std::string>& arguments);

/// One of the built programs that runs beside the test, such as `tarsk-services`, until it is stopped: at the latest
/// when this ends, by SIGTERM, so that it leaves the way it does when its user stops it.
class BackgroundProgram {
public:
    BackgroundProgram(const std::string& name, const std::vector<std::string>& arguments);
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;
    ~BackgroundProgram();

    /// Waits until its output holds `text`, and gives what it has written so far. Empty when the program ended or the
    /// time ran out before then.
    std::string WaitFor(const std::string& text, std::chrono::seconds limit);
    /// Stops it, if it still runs, and gives what it left behind.
    ProgramRun Stop();

private:
    void Read();

    pid_t child_ = -1;
    int output_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    ProgramRun run_;
    bool ended_ = false;
    bool stopped_ = false;
};

} // namespace tarsk::test
