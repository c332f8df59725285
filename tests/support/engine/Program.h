#pragma once

#include "engine/base/Files.h"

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

} // namespace tarsk::test
