#include "client/core/Debugger.h"

#include "engine/base/Format.h"

#include <fmt/chrono.h>

namespace tarsk {

bool Debugger::Drops(bool /*logAnyway*/) {
    return false;
}

void Debugger::Write(engine::LogType type, const std::string& text, const engine::Values& values) {
    const char* level = type == engine::LogType::Log ? "log" : type == engine::LogType::Warning ? "warning" : "error";
    engine::Log::Write(type, fmt::format("{:%Y-%m-%d %H:%M:%S} {} {}", fmt::localtime(std::time(nullptr)), level,
                                         values.empty() ? text : engine::FormatValues(text, values)));
}

} // namespace tarsk
