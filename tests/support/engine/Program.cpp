/*
 * Starts other programs with `posix_spawn` and turns their end into an exit status. A
 * `RunningProgram` has a thread that moves its output from a pipe into a string under a mutex and
 * wakes whoever waits for text. `Wait` reaps the process and joins that thread; `Stop` sends a
 * signal first. A filled `exitStatus_` marks that this is done, so later calls give the same
 * result and leave the process id alone. The functions at the end start programs whose output goes
 * to a file.
 */
#include "tests/support/engine/Program.h"

#include "engine/base/Error.h"
#include "tests/support/engine/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

extern char** environ;

namespace tarsk::test {

RunningProgram::RunningProgram(const std::string& name, const std::vector<std::string>& arguments) : name_(name) {
    const std::string program = ProgramFolder() / name;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into `words`, which must stay unchanged until the program is spawned.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipe[2];
    if (::pipe(pipe) != 0) throw engine::Error("cannot make a pipe for {}", name);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams get the same write end, which keeps their output in the order it was written.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    // A sanitized program's leak check would report what the graphics driver leaves behind as it is unloaded, which
    // test programs avoid by keeping their libraries loaded. The thread sanitizer cannot see what orders the threads
    // of the software graphics driver, which is not built for it, so it is told to look only at what is.
    std::vector<std::string> settings{"LSAN_OPTIONS=detect_leaks=0", "TSAN_OPTIONS=ignore_noninstrumented_modules=1"};
    // The two settings above replace those of the test's own environment; everything else is
    // passed on.
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view setting(*entry);
        if (!setting.starts_with("LSAN_OPTIONS=") && !setting.starts_with("TSAN_OPTIONS=")) {
            settings.emplace_back(setting);
        }
    }
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);

    const int failure = posix_spawn(&id_, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    // The write end held here has to be closed as well, or the reader would never come to the end
    // of the pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (failure != 0) {
        ::close(pipe[0]);
        throw engine::Error("cannot start {}: {}", program, std::strerror(failure));
    }

    // Started last, when nothing can throw any more: the destructor does not run for a constructor
    // that failed, and a thread left unjoined would terminate the test.
    reader_ = std::thread([this, from = pipe[0]] {
        char buffer[4096];
        // Zero means that no write end is open any more. An interrupted read is tried again;
        // another failure ends the loop like the end of the output.
        for (ssize_t count; (count = ::read(from, buffer, sizeof buffer)) != 0;) {
            if (count > 0) {
                const std::lock_guard lock(mutex_);
                output_.append(buffer, static_cast<std::size_t>(count));
                changed_.notify_all();
            } else if (errno != EINTR) {
                break;
            }
        }
        ::close(from);
        const std::lock_guard lock(mutex_);
        // Changed under the lock, so that a `WaitFor` between its check and its sleep cannot miss
        // the wake-up.
        ended_ = true;
        changed_.notify_all();
    });
}

RunningProgram::~RunningProgram() {
    if (!exitStatus_) Stop();
}

std::string RunningProgram::Output() const {
    const std::lock_guard lock(mutex_);
    return output_;
}

std::string RunningProgram::WaitFor(const std::string& text, std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    // A line can arrive in pieces, and whoever waits for it wants all of it.
    const auto seen = [&] {
        // Waiting for `port`, an output of `port 80` is not enough until a line end follows it.
        // The caller holds the lock.
        const std::size_t at = output_.find(text);
        return at != std::string::npos && output_.find('\n', at) != std::string::npos;
    };
    changed_.wait_for(lock, limit, [&] { return ended_ || seen(); });
    // Looked at once more after the wait, so text that came just before the program ended still
    // counts.
    return seen() ? output_ : std::string();
}

ProgramRun RunningProgram::Wait() {
    if (!exitStatus_) {
        int status = 0;
        while (::waitpid(id_, &status, 0) < 0 && errno == EINTR) {
        }
        // An exit with 3 gives 3; an end by `SIGTERM`, signal 15, gives 128 + 15 = 143, as a shell
        // would report it.
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // The pipe closes once the program and whatever it started are gone.
        reader_.join();
    }
    return {*exitStatus_, Output()};
}

ProgramRun RunningProgram::Stop() {
    // Once reaped, the id may belong to another process, so it gets no signal then.
    if (!exitStatus_) ::kill(id_, SIGTERM);
    return Wait();
}

ProgramRun RunProgram(const std::string& name, const std::vector<std::string>& arguments) {
    return RunningProgram(name, arguments).Wait();
}

pid_t SpawnIn(const engine::Path& folder, const std::string& program, const std::vector<std::string>& arguments,
              const engine::Path& log) {
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order, so a relative `log` is taken from `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int RunProgramIn(const engine::Path& folder, const std::string& program, const std::vector<std::string>& arguments) {
    const pid_t pid = SpawnIn(folder, program, arguments);
    if (pid < 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // An end by a signal gives -1 here, unlike in `RunningProgram::Wait`.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace tarsk::test
