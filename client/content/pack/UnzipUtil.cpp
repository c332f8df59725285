#include "client/content/pack/UnzipUtil.h"

#include "client/content/pack/ZipUtils.h"
#include "client/core/Debugger.h"

namespace tarsk {
namespace {

/// Publishes the progress after each entry and refuses the rest once asked to stop.
class Handler final : public ZipUtils::UnzipCallback {
public:
    Handler(std::atomic<float>& progress, const std::atomic<bool>& stop) : progress_(progress), stop_(stop) {}

    bool OnPreUnzip(const ZipUtils::Entry& /*entry*/) override { return !stop_; }
    void OnPostUnzip(const ZipUtils::Entry& /*entry*/) override {
        progress_ = static_cast<float>(curSize) / static_cast<float>(std::max<std::int64_t>(totalSize, 1));
    }

private:
    std::atomic<float>& progress_;
    const std::atomic<bool>& stop_;
};

} // namespace

UnzipUtil::UnzipUtil(std::string archive, std::string destination) : path_(std::move(archive)) {
    thread_ = std::thread([this, destination = std::move(destination)] { Run(destination); });
}

UnzipUtil::UnzipUtil(Bytes archive, std::string destination) : bytes_(std::move(archive)) {
    thread_ = std::thread([this, destination = std::move(destination)] { Run(destination); });
}

UnzipUtil::~UnzipUtil() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void UnzipUtil::Run(const std::string& destination) {
    Handler handler(progress_, stop_);
    const bool result = path_.empty() ? ZipUtils::UnzipFile(ByteView(bytes_), destination, std::nullopt, &handler)
                                      : ZipUtils::UnzipFile(path_, destination, std::nullopt, &handler);
    Debugger::Log("zipupdate download unzip OnFinished!");
    isSuccessful_ = result && !stop_;
    // The compressed bytes fall short of the archive's length, which also holds the headers.
    if (isSuccessful_) progress_ = 1;
    isFinished_ = true;
}

} // namespace tarsk
