/*
 * Swaps the job list out under the lock and runs it unlocked, so a job may itself post; that work
 * waits for the next call.
 */
#include "engine/base/Dispatcher.h"

#include "engine/base/Log.h"

namespace tarsk::engine {

void Dispatcher::Post(Job job) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void Dispatcher::RunPosted() {
    for (const Job& job : Take()) Contain(job);
}

void Dispatcher::Clear() {
    Take();
}

std::vector<Dispatcher::Job> Dispatcher::Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(jobs_, {});
}

} // namespace tarsk::engine
