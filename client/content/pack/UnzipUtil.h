#pragma once

#include "client/content/pack/ZipUtils.h"

#include <atomic>
#include <istream>
#include <memory>
#include <thread>

namespace tarsk {

/// Extracts an archive into a folder on a thread of its own, for a routine to wait on:
/// `co_await Wait::Until([&] { return unzip.IsFinished(); })`. Its progress is the share of the archive's compressed
/// bytes written, and 1 once it has succeeded. `Dispose`, or letting go of it, stops the extraction at the next entry
/// and waits for the thread.
class UnzipUtil {
public:
    UnzipUtil(const std::string& archive, std::string destination);
    UnzipUtil(Bytes archive, std::string destination);
    /// From a seekable stream.
    UnzipUtil(std::unique_ptr<std::istream> archive, std::string destination);
    UnzipUtil(const UnzipUtil&) = delete;
    UnzipUtil& operator=(const UnzipUtil&) = delete;
    ~UnzipUtil() { Dispose(); }

    bool IsFinished() const { return handler_.isFinished; }
    /// Once finished; false for an extraction that was stopped.
    bool IsSuccessful() const { return handler_.isSuccessful; }
    /// True from the first file written until the end.
    bool IsUnziping() const { return handler_.isUnziping; }
    float Progress() const { return handler_.progress; }

    void Dispose();

private:
    /// Publishes the progress after each file; every value is read whole from other threads.
    class UnzipHandler final : public ZipUtils::UnzipCallback {
    public:
        void OnPostUnzip(const ZipUtils::Entry& entry) override;
        void OnFinished(bool result) override;

        std::atomic<bool> isFinished = false;
        std::atomic<bool> isSuccessful = false;
        std::atomic<bool> isUnziping = false;
        std::atomic<float> progress = 0;
    };

    UnzipHandler handler_;
    std::jthread thread_;
};

} // namespace tarsk
