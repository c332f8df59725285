/*
 * Runs ThreadFunction on a worker thread and lets the main thread poll Update, which calls
 * OnFinished once the flag behind handle_ is set.
 */
#include "client/content/pack/ThreadedJob.h"

#include "engine/scene/Clock.h"

namespace tarsk {

ThreadedJob::~ThreadedJob() {
    Join();
}

void ThreadedJob::Start() {
    if (thread_.joinable()) return;
    const engine::Clock* clock = engine::Clock::TryCurrent();
    startFrame_ = clock ? clock->FrameCount() : 0;
    thread_ = std::thread([this] { Run(); });
}

void ThreadedJob::Abort() {
    aborted_ = true;
    Join();
}

void ThreadedJob::Join() {
    // Work still running is told to stop, while finished work is not marked aborted.
    aborted_ = aborted_ || !IsDone();
    if (thread_.joinable()) thread_.join();
}

bool ThreadedJob::Update() {
    const engine::Clock* clock = engine::Clock::TryCurrent();
    // A job started in frame 10 is not waited for in frame 10, but is in frame 11.
    const bool waits = clock && clock->IsFixedStep() && clock->FrameCount() > startFrame_;
    if (waits && thread_.joinable()) thread_.join();
    if (!IsDone()) return false;
    OnFinished();
    return true;
}

Routine ThreadedJob::WaitFor() {
    while (!Update()) co_await Wait::Frame();
}

bool ThreadedJob::IsDone() const {
    const std::scoped_lock lock(handle_);
    return isDone_;
}

void ThreadedJob::SetIsDone(bool done) {
    const std::scoped_lock lock(handle_);
    isDone_ = done;
}

void ThreadedJob::Run() {
    ThreadFunction();
    // Set last and under the lock, so that a thread which sees true also sees what the work wrote.
    SetIsDone(true);
}

} // namespace tarsk
