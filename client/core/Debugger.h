#pragma once

#include "engine/base/Description.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

#include <optional>

namespace tarsk {

/// The client's way into the engine log: it stamps each line with the time, and drops plain lines in distribution
/// builds. Any thread may call it.
///
/// While a boot object lives, a plain line passes only when its caller insists on it or logging is forced, and never
/// in a distribution build. Warnings and errors always pass.
class Debugger {
public:
    /// The boot object's two switches, as the drop rule reads them.
    struct Switches {
        bool forceLog = false;
        bool distribution = false;
    };

    template <class... Args>
    static void Log(fmt::format_string<Args...> format, Args&&... args) {
        if (!Drops(true)) Write(engine::LogType::Log, fmt::format(format, std::forward<Args>(args)...));
    }
    /// A line that does not insist: it passes only while logging is forced.
    template <class... Args>
    static void LogVerbose(fmt::format_string<Args...> format, Args&&... args) {
        if (!Drops(false)) Write(engine::LogType::Log, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
        Write(engine::LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogError(fmt::format_string<Args...> format, Args&&... args) {
        Write(engine::LogType::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Describe(auto& type) {
        using engine::LogType;
        using engine::Values;
        type.Library("Debugger");
        // A script that leaves out the flag insists, as the client's own lines do.
        type.StaticMethod("Log", [](const std::string& str, std::optional<bool> logAnyway, const Values& args) {
            if (!Drops(logAnyway.value_or(true))) Write(LogType::Log, str, args);
        });
        type.StaticMethod("LogWarning",
                          [](const std::string& str, const Values& args) { Write(LogType::Warning, str, args); });
        type.StaticMethod("LogError",
                          [](const std::string& str, const Values& args) { Write(LogType::Error, str, args); });
    }

    /// The boot object publishes its switches while it lives, and none as it goes; `owner` tells one from another.
    static void Publish(const void* owner, std::optional<Switches> switches);

private:
    static bool Drops(bool logAnyway);
    /// With at least one value, `text` is a composite format.
    static void Write(engine::LogType type, const std::string& text, const engine::Values& values = {});
};

} // namespace tarsk
