#pragma once

#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarsk::engine {

class Component;

/// Resumes the scene's routines in the order in which they were started. One that fails is logged and ends.
class Scheduler {
public:
    enum class Phase { Frame, EndOfFrame };

    RoutineId Start(const Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;

    void Resume(Phase phase);

private:
    struct Entry {
        std::unique_ptr<Routine> routine;
        const Component* owner;
        RoutineId id;
        /// When the current wait began, on the clock that it goes by.
        std::int64_t frame = 0;
        double time = 0;
        /// A routine that stops itself is unwound once it next waits.
        bool executing = false;
        bool stopped = false;
    };

    void StopWhere(auto matches);
    static bool IsDue(const Entry& entry, Phase phase);
    static void Step(Entry& entry, auto due);

    std::vector<std::unique_ptr<Entry>> entries_;
    unsigned long long lastId_ = 0;
};

} // namespace tarsk::engine
