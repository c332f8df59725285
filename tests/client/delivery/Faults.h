#pragma once

#include "engine/base/Files.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tarsk::test {

/// How a run is stopped at one file operation.
enum class Stop {
    /// The process dies there: that operation and every later one never happen.
    Kill,
    /// That one operation fails, as a disk can, and the client carries on.
    Failure,
    /// The disk is full from there on: nothing more can be written, while renames and removals still work.
    FullDisk,
};

/// Counts file operations and stops the run at the `at`th.
class Faults {
public:
    Faults(Stop stop, int at) : stop_(stop), at_(at) {
        engine::SetFileFault([this](engine::FileStep step, const engine::Path& path) { Before(step, path); });
    }
    ~Faults() { engine::SetFileFault(nullptr); }

    bool Reached() const { return count_ >= at_; }

private:
    void Before(engine::FileStep step, const engine::Path& path) {
        const int index = ++count_;
        const bool writes = step != engine::FileStep::Rename && step != engine::FileStep::Remove;
        switch (stop_) {
        case Stop::Kill:
            if (index >= at_) throw engine::Error("killed before {}", path.string());
            break;
        case Stop::Failure:
            if (index == at_) throw engine::Error("cannot write {}: Input/output error", path.string());
            break;
        case Stop::FullDisk:
            if (index >= at_ && writes) throw engine::Error("cannot write {}: No space left on device", path.string());
            break;
        }
    }

    Stop stop_;
    int at_;
    std::atomic<int> count_ = 0;
};

inline std::string NameOf(const testing::TestParamInfo<Stop>& stop) {
    static constexpr std::array<const char*, 3> kNames = {"Kill", "Failure", "FullDisk"};
    return kNames[static_cast<std::size_t>(stop.param)];
}

} // namespace tarsk::test
