#pragma once

#include "engine/base/Service.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tarsk::engine {

/// Worker threads for short jobs, started as they are needed. A job hands its result back through the `Dispatcher`,
/// and holds no `Handle` and no script callback: those belong to the main thread.
class Workers final : public Service<Workers> {
public:
    using Job = std::function<void()>;

    ~Workers() { Stop(); }

    void Run(Job job);
    /// Waits for the jobs that are running and drops the others, and all later ones.
    void Stop();

private:
    static constexpr std::size_t kMaxThreads = 4;

    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

} // namespace tarsk::engine
