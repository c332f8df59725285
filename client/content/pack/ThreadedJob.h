#pragma once

#include "client/core/Engine.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace tarsk {

/// Work that runs once on a thread of its own while the main thread asks once a frame whether it has finished.
/// `Abort` asks the work to stop and waits for it to notice, which the work does within a few milliseconds, so that
/// neither an abort nor quitting ever hangs on it; a job that is let go of aborts the same way.
class ThreadedJob {
public:
    ThreadedJob() = default;
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;
    virtual ~ThreadedJob();

    virtual void Start();
    virtual void Abort();
    /// True once the work is done, calling `OnFinished` each time.
    virtual bool Update();
    /// Waits frame by frame until `Update` answers true.
    Routine WaitFor();

    bool IsDone() const;
    void SetIsDone(bool done);
    /// Asked for by `Abort`.
    bool IsAborted() const { return aborted_; }

protected:
    /// The work, on the worker thread.
    virtual void ThreadFunction() {}
    /// On the main thread.
    virtual void OnFinished() {}
    /// Call from a subclass's destructor, so that the worker never runs on a half-destroyed object.
    void Join();

private:
    void Run();

    mutable std::mutex handle_;
    bool isDone_ = false;
    std::atomic<bool> aborted_ = false;
    std::thread thread_;
};

} // namespace tarsk
