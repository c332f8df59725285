#include "client/core/Debugger.h"

#include "client/core/FileUtils.h"
#include "engine/base/Format.h"

#include <fmt/chrono.h>

#include <atomic>

namespace tarsk {
namespace {

// Plain values, so that a line from any thread is judged without a look-up in the scene. The boot object that sets
// them clears them as it is destroyed, and it goes with its application.
enum : unsigned { kPresent = 1, kForced = 2, kDistribution = 4 };
std::atomic<unsigned> published = 0;
std::atomic<const void*> publisher = nullptr;

} // namespace

void Debugger::Publish(const void* owner, std::optional<Switches> switches) {
    if (switches) {
        publisher = owner;
        published = kPresent | (switches->forceLog ? kForced : 0u) | (switches->distribution ? kDistribution : 0u);
    } else {
        const void* expected = owner;
        if (publisher.compare_exchange_strong(expected, nullptr)) published = 0;
    }
}

bool Debugger::Drops(bool logAnyway) {
    const unsigned switches = published;
    if (!(switches & kPresent)) return false;
    return (switches & kDistribution) || !(logAnyway || (switches & kForced));
}

void Debugger::Write(engine::LogType type, const std::string& text, const engine::Values& values) {
    const bool warning = type == engine::LogType::Warning;
    const char* level = type == engine::LogType::Log ? "log" : warning ? "warning" : "error";
    const std::string message = values.empty() ? text : engine::FormatValues(text, values);
    engine::Log::Write(type,
                       fmt::format("{:%Y-%m-%d %H:%M:%S} {} {}", fmt::localtime(std::time(nullptr)), level, message));
    FileUtils::WriteLog(message, type == engine::LogType::Log ? 0 : warning ? 1 : 2);
}

} // namespace tarsk
