#pragma once

#include <CLI/CLI.hpp>

#include <iostream>

namespace tarsk {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// The body of a `main`: parses the arguments, then runs the program and reports what it throws.
inline int RunCommand(CLI::App& command, int argc, char** argv, const std::function<int()>& program) {
    try {
        command.parse(argc, argv);
        return program();
    } catch (const CLI::ParseError& failure) {
        return command.exit(failure) == 0 ? 0 : kExitUsage;
    } catch (const std::exception& failure) {
        std::cerr << command.get_name() << ": " << failure.what() << '\n';
        return kExitFailure;
    }
}

} // namespace tarsk
