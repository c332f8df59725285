#pragma once

#include "engine/base/Files.h"

#include <sys/types.h>

#include <string>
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

/// Starts a program of the system, found on the search path, in a folder with its output to `log`; gives its
/// process id, or -1.
pid_t SpawnIn(const engine::Path& folder, const std::string& program, const std::vector<std::string>& arguments,
              const engine::Path& log = "/dev/null");

/// Runs a program of the system in a folder to its end; gives its exit status, or -1.
int RunProgramIn(const engine::Path& folder, const std::string& program, const std::vector<std::string>& arguments);

} // namespace tarsk::test
