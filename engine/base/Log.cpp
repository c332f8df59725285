#include "engine/base/Log.h"

#include <cstdio>

namespace tarsk::engine {
namespace {

void Print(LogType type, const std::string& message) {
    // One write for the whole line, so that the lines of two threads never mix.
    const std::string line = fmt::format("{}: {}\n", NameOf(type), message);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace

void Log::Write(LogType type, const std::string& message) {
    Log* log = TryCurrent();
    if (!log || log->printing_) Print(type, message);
    if (!log) return;
    if (std::this_thread::get_id() == log->mainThread_) {
        log->Notify(type, message);
    } else {
        const std::lock_guard lock(log->mutex_);
        log->fromOtherThreads_.push_back({type, message});
    }
}

void Log::Deliver() {
    std::vector<Entry> entries;
    {
        const std::lock_guard lock(mutex_);
        entries.swap(fromOtherThreads_);
    }
    for (const Entry& entry : entries) Notify(entry.type, entry.message);
}

void Log::Notify(LogType type, const std::string& message) {
    if (std::exchange(notifying_, true)) return;
    const Receiver receivers = received;
    for (const auto& receiver : receivers.Members()) Contain([&] { (*receiver)(message, type); });
    notifying_ = false;
}

} // namespace tarsk::engine
