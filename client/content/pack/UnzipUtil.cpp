/*
 * Starts the extraction thread of ZipUtils over a file, a byte buffer or a stream and publishes
 * its state through atomics that other threads poll.
 */
#include "client/content/pack/UnzipUtil.h"

#include "client/core/Debugger.h"

#include <fstream>
#include <sstream>

namespace tarsk {

void UnzipUtil::UnzipHandler::OnPostUnzip(const ZipUtils::Entry& /*entry*/) {
    isUnziping = true;
    // The floor of 1 avoids a division by zero when the total is 0; 50 of 200 bytes give 0.25.
    progress = static_cast<float>(curSize) / static_cast<float>(std::max<std::int64_t>(totalSize, 1));
}

void UnzipUtil::UnzipHandler::OnFinished(bool result) {
    Debugger::Log("zipupdate download unzip OnFinished!");
    // The compressed bytes fall short of the archive's length, which also holds the headers.
    if (result) progress = 1;
    isSuccessful = result;
    isUnziping = false;
    // Set last, so that whoever sees isFinished also finds the final isSuccessful and progress.
    isFinished = true;
}

UnzipUtil::UnzipUtil(const std::string& archive, std::string destination)
    : UnzipUtil(std::make_unique<std::ifstream>(archive, std::ios::binary), std::move(destination)) {}

UnzipUtil::UnzipUtil(Bytes archive, std::string destination)
    : UnzipUtil(std::make_unique<std::istringstream>(std::string(engine::AsText(archive)), std::ios::binary),
                std::move(destination)) {}

UnzipUtil::UnzipUtil(std::unique_ptr<std::istream> archive, std::string destination) {
    // The thread is given a pointer to handler_, so this object must stay in place until the
    // thread has been joined.
    thread_ = ZipUtils::UnzipFileInThread(std::move(archive), std::move(destination), std::nullopt, &handler_);
}

void UnzipUtil::Dispose() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

} // namespace tarsk
