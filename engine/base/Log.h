#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/base/Service.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace tarsk::engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

inline EnumType DescribeEnum(LogType) {
    using enum LogType;
    return {"Engine.LogType",
            {{"Error", Error}, {"Assert", Assert}, {"Warning", Warning}, {"Log", Log}, {"Exception", Exception}}};
}

/// The engine log. Any thread may write to it; receivers hear of every message on the main thread.
/// Without an instance, messages go to standard output alone.
class Log final : public Service<Log> {
public:
    using Receiver = Delegate<"Engine.Application.LogCallback", void(const std::string& message, LogType type)>;

    explicit Log(bool printing = true) : printing_(printing) {}

    static void Write(LogType type, const std::string& message);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    static void Exception(const std::exception& failure) { Write(LogType::Exception, failure.what()); }

    /// Hands the receivers what other threads wrote since the last call.
    void Deliver();

    /// What a receiver itself logs is printed, but not handed to the receivers again.
    Receiver received;

private:
    struct Entry {
        LogType type;
        std::string message;
    };

    void Notify(LogType type, const std::string& message);

    const bool printing_;
    const std::thread::id mainThread_ = std::this_thread::get_id();
    bool notifying_ = false;
    std::mutex mutex_;
    std::vector<Entry> fromOtherThreads_;
};

/// Runs `work`, and logs its failure instead of passing it on. True when it succeeded.
bool Contain(auto&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        Log::Exception(failure);
        return false;
    }
}

} // namespace tarsk::engine
