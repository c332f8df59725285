#pragma once

#include "engine/base/Service.h"

#include <functional>
#include <mutex>

namespace tarsk::engine {

/// The main thread's queue of work. Any thread may post; the jobs run in order at the start of the next frame.
class Dispatcher final : public Service<Dispatcher> {
public:
    using Job = std::function<void()>;

    void Post(Job job);

    /// Runs what was posted before the call. A job that fails is logged and the others still run.
    void RunPosted();
    /// Drops what has not run.
    void Clear();

private:
    std::vector<Job> Take();

    std::mutex mutex_;
    std::vector<Job> jobs_;
};

} // namespace tarsk::engine
