#pragma once

#include "client/content/pack/ThreadedJob.h"

#include <atomic>
#include <memory>

namespace tarsk {

/// Tests the resource pack and installs it into a folder on a worker thread. The test opens the archive, reads its
/// list ("filelist", signed by "filesign" when the settings hold a public key) and checks that every entry is a
/// listed file of its listed size inside the folder; extracting then checks each file's digest as it is written
/// into the installer's staging folder, and the files go into place together with the pack's record.
///
/// Results: 1 installed; -66 the archive failed the test or a file its digest; -1 a file could not be written;
/// -2 aborted. `Progress` counts ten-thousandths of the bytes, `Progress2` the files.
class UnzipJob final : public ThreadedJob {
public:
    static constexpr int kInvalidArchive = -66;

    /// Reads the public key here, on the main thread.
    UnzipJob(std::string zipPath, std::string outPath);
    ~UnzipJob() override;

    int Progress() const { return progress_; }
    int Progress2() const { return progress2_; }
    /// Once `IsDone`.
    int UnzipResult() const { return unzipResult_; }

protected:
    void ThreadFunction() override;

private:
    /// What the test found: the files to install, the record last, with their entries.
    struct Plan;

    std::unique_ptr<Plan> Validate() const;
    int Extract(const Plan& plan);

    std::string zipPath_;
    std::string outPath_;
    std::optional<std::string> publicKey_;
    std::atomic<int> progress_ = 0;
    std::atomic<int> progress2_ = 0;
    int unzipResult_ = 0;
};

} // namespace tarsk
