#pragma once

#include "client/core/Engine.h"

#include <atomic>
#include <thread>

namespace tarsk {

/// Extracts an archive into a folder on a thread of its own, for a routine to wait on:
/// `co_await Wait::Until([&] { return unzip.IsFinished(); })`. Its progress is the share of the archive's compressed
/// bytes written, and 1 once it has succeeded. Letting go of it stops the extraction at the next entry and waits for
/// the thread.
class UnzipUtil {
public:
    UnzipUtil(std::string archive, std::string destination);
    UnzipUtil(Bytes archive, std::string destination);
    UnzipUtil(const UnzipUtil&) = delete;
    UnzipUtil& operator=(const UnzipUtil&) = delete;
    ~UnzipUtil();

    bool IsFinished() const { return isFinished_; }
    /// Once finished.
    bool IsSuccessful() const { return isSuccessful_; }
    float Progress() const { return progress_; }

private:
    void Run(const std::string& destination);

    std::string path_;
    Bytes bytes_;
    std::atomic<bool> isFinished_ = false;
    std::atomic<bool> isSuccessful_ = false;
    std::atomic<bool> stop_ = false;
    std::atomic<float> progress_ = 0;
    std::thread thread_;
};

} // namespace tarsk
