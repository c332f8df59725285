/*
 * Gives a benchmark a temporary folder of its own for as long as the object lives.
 */
#pragma once

#include "engine/base/Files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tarsk::bench {

/// A folder for the application's package and data, removed at the end.
class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarsk-bench-XXXXXX").string();
        // `mkdtemp` writes the unique name over the X's in place, so `pattern` must be writable
        // and holds the real path afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "package");
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() { std::filesystem::remove_all(root_); }

    const engine::Path& Root() const { return root_; }

private:
    engine::Path root_;
};

} // namespace tarsk::bench
