#include "tests/support/engine/Program.h"

#include "engine/base/Error.h"
#include "tests/support/engine/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

extern char** environ;

namespace tarsk::test {
namespace {

struct Started {
    pid_t child = -1;
    /// The reading end of the pipe that takes its standard output and standard error.
    int output = -1;
};

Started Start(const std::string& name, const std::vector<std::string>& arguments) {
    const std::string program = ProgramFolder() / name;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipe[2];
    if (::pipe(pipe) != 0) throw engine::Error("cannot make a pipe for {}", name);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    // A sanitized program's leak check would report what the graphics driver leaves behind as it is unloaded, which
    // test programs avoid by keeping their libraries loaded. The thread sanitizer cannot see what orders the threads
    // of the software graphics driver, which is not built for it, so it is told to look only at what is.
    std::vector<std::string> settings{"LSAN_OPTIONS=detect_leaks=0", "TSAN_OPTIONS=ignore_noninstrumented_modules=1"};
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view setting(*entry);
        if (!setting.starts_with("LSAN_OPTIONS=") && !setting.starts_with("TSAN_OPTIONS=")) {
            settings.emplace_back(setting);
        }
    }
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);

    Started started;
    const int failure =
        posix_spawn(&started.child, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (failure != 0) {
        ::close(pipe[0]);
        throw engine::Error("cannot start {}: {}", program, std::strerror(failure));
    }
    started.output = pipe[0];
    return started;
}

/// Calls `take` with each piece of output until the program closes its end.
void ReadAll(int output, const auto& take) {
    char buffer[4096];
    for (ssize_t count; (count = ::read(output, buffer, sizeof buffer)) != 0;) {
        if (count > 0)
            take(std::string_view(buffer, static_cast<std::size_t>(count)));
        else if (errno != EINTR)
            break;
    }
    ::close(output);
}

int Wait(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

ProgramRun RunProgram(const std::string& name, const std::vector<std::string>& arguments) {
    const Started started = Start(name, arguments);
    ProgramRun run;
    ReadAll(started.output, [&](std::string_view piece) { run.output.append(piece); });
    run.exitStatus = Wait(started.child);
    return run;
}

BackgroundProgram::BackgroundProgram(const std::string& name, const std::vector<std::string>& arguments) {
    const Started started = Start(name, arguments);
    child_ = started.child;
    output_ = started.output;
    reader_ = std::thread([this] { Read(); });
}

BackgroundProgram::~BackgroundProgram() {
    Stop();
}

void BackgroundProgram::Read() {
    ReadAll(output_, [this](std::string_view piece) {
        const std::lock_guard lock(mutex_);
        run_.output.append(piece);
        changed_.notify_all();
    });
    const std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

std::string BackgroundProgram::WaitFor(const std::string& text, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    const bool seen =
        changed_.wait_for(lock, limit, [&] { return ended_ || run_.output.find(text) != std::string::npos; });
    return seen && run_.output.find(text) != std::string::npos ? run_.output : std::string();
}

ProgramRun BackgroundProgram::Stop() {
    if (!stopped_) {
        stopped_ = true;
        ::kill(child_, SIGTERM);
        reader_.join();
        run_.exitStatus = Wait(child_);
    }
    const std::lock_guard lock(mutex_);
    return run_;
}

} // namespace tarsk::test
