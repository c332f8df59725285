/*
 * Workers take jobs from one queue in order, and `mutex_` guards the queue, the idle count and the
 * stop flag.
 */
#include "engine/base/Workers.h"

#include "engine/base/Log.h"

namespace tarsk::engine {

void Workers::Run(Job job) {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    // Woken threads may still count as idle, so the queue's length is compared, not just whether
    // one is idle.
    if (jobs_.size() > idle_ && threads_.size() < kMaxThreads) threads_.emplace_back(&Workers::Work, this);
    changed_.notify_one();
}

void Workers::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined without the lock, which workers need to leave their wait.
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    jobs_.clear();
}

void Workers::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        ++idle_;
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        // The job and its captures die before the lock is taken again.
        Contain(std::exchange(job, nullptr));
        lock.lock();
    }
}

} // namespace tarsk::engine
