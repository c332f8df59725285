#pragma once

#include "client/core/Engine.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tarsk {

/// Work that runs once on a thread of its own while the main thread asks once a frame whether it has finished.
/// `Abort` asks the work to stop and waits for it to notice, which the work does within a few milliseconds, so that
/// neither an abort nor quitting ever hangs on it; a job that is let go of aborts the same way.
///
/// On the fixed clock the work is done in the frame after its start, however long it takes, so that a run repeats
/// frame for frame whatever the machine's speed.
class ThreadedJob {
public:
    ThreadedJob() = default;
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;
    virtual ~ThreadedJob();

    virtual void Start();
    virtual void Abort();
    /// True once the work is done, calling `OnFinished` each time. On the fixed clock it waits for the work from the
    /// frame after the start on.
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
    std::int64_t startFrame_ = 0;
};

} // namespace tarsk
