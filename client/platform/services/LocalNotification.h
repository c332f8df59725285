#pragma once

#include "client/core/Engine.h"

#include <cstdint>

namespace tarsk {

/// A length of time, as scripts hand one over.
class TimeSpan {
public:
    static TimeSpan FromMilliseconds(double milliseconds) { return TimeSpan(milliseconds); }
    static TimeSpan FromSeconds(double seconds) { return TimeSpan(seconds * 1000.0); }
    static TimeSpan FromMinutes(double minutes) { return TimeSpan(minutes * 60000.0); }
    double TotalMilliseconds() const { return milliseconds_; }
    double TotalSeconds() const { return milliseconds_ / 1000.0; }

    TimeSpan() = default;

    static void Describe(auto& type) {
        type.Class("TimeSpan");
        type.Constructor(Taking<>);
        type.StaticMethod("FromMilliseconds", &TimeSpan::FromMilliseconds);
        type.StaticMethod("FromSeconds", &TimeSpan::FromSeconds);
        type.StaticMethod("FromMinutes", &TimeSpan::FromMinutes);
        type.Property("TotalMilliseconds", &TimeSpan::TotalMilliseconds);
        type.Property("TotalSeconds", &TimeSpan::TotalSeconds);
    }

private:
    explicit TimeSpan(double milliseconds) : milliseconds_(milliseconds) {}

    double milliseconds_ = 0;
};

/// Schedules and cancels notifications on the device through the notification plug-in, a class of the phone's own
/// side: a notification goes over as one JSON record. Every form of sending answers the plug-in's integer, or -1
/// after a logged failure. Main thread only.
class LocalNotification {
public:
    /// One notification; its members in this order are also those of its JSON form.
    struct NotificationContent {
        std::int32_t id = 0;
        std::string message;
        std::string title;
        std::int64_t delayMs = 0;
        /// 0 for a notification that comes once.
        std::int64_t repeatMs = 0;
        bool sound = true;
        bool vibrate = true;
        bool lights = true;
        /// Red × 65536 + green × 256 + blue.
        std::int32_t rgb = 0;

        /// Without white space.
        std::string ToJson() const;
    };

    /// The plug-in's class: the setting "notifications.className" unless a script changed it.
    static const std::string& fullClassName();
    static void SetFullClassName(std::string name);

    static int SendNotification(int id, std::int64_t delayMs, const std::string& title, const std::string& message);
    static int SendNotification(int id, std::int64_t delayMs, const std::string& title, const std::string& message,
                                Color bgColor, bool sound, bool vibrate, bool lights, const std::string& bigIcon);
    static int SendRepeatingNotification(int id, std::int64_t delayMs, std::int64_t timeoutMs, const std::string& title,
                                         const std::string& message);
    static int SendRepeatingNotification(int id, std::int64_t delayMs, std::int64_t timeoutMs, const std::string& title,
                                         const std::string& message, Color bgColor, bool sound, bool vibrate,
                                         bool lights, const std::string& bigIcon);
    /// The forms with durations; without an id, a random non-negative one is drawn.
    static int SendNotification(const TimeSpan& delay, const std::string& title, const std::string& message,
                                Color bgColor, bool sound, bool vibrate, bool lights, const std::string& bigIcon);
    static int SendNotification(int id, const TimeSpan& delay, const std::string& title, const std::string& message,
                                Color bgColor, bool sound, bool vibrate, bool lights, const std::string& bigIcon);
    static int SendRepeatingNotification(const TimeSpan& delay, const TimeSpan& timeout, const std::string& title,
                                         const std::string& message, Color bgColor, bool sound, bool vibrate,
                                         bool lights, const std::string& bigIcon);
    static int SendRepeatingNotification(int id, const TimeSpan& delay, const TimeSpan& timeout,
                                         const std::string& title, const std::string& message, Color bgColor,
                                         bool sound, bool vibrate, bool lights, const std::string& bigIcon);
    static int SendNotificationEX(const NotificationContent& content);
    /// A failure of the plug-in reaches the caller.
    static void CancelNotification(int id);

    static void Describe(auto& type) {
        using L = LocalNotification;
        using S = const std::string&;
        using T = const TimeSpan&;
        using I = std::int64_t;
        type.Class("LocalNotification");
        type.Constructor(Taking<>);
        type.StaticProperty("fullClassName", &L::fullClassName, &L::SetFullClassName);
        type.StaticMethod("SendNotification", static_cast<int (*)(int, I, S, S)>(&L::SendNotification));
        type.StaticMethod("SendNotification",
                          static_cast<int (*)(int, I, S, S, Color, bool, bool, bool, S)>(&L::SendNotification));
        type.StaticMethod("SendNotification",
                          static_cast<int (*)(T, S, S, Color, bool, bool, bool, S)>(&L::SendNotification));
        type.StaticMethod("SendNotification",
                          static_cast<int (*)(int, T, S, S, Color, bool, bool, bool, S)>(&L::SendNotification));
        type.StaticMethod("SendRepeatingNotification",
                          static_cast<int (*)(int, I, I, S, S)>(&L::SendRepeatingNotification));
        type.StaticMethod(
            "SendRepeatingNotification",
            static_cast<int (*)(int, I, I, S, S, Color, bool, bool, bool, S)>(&L::SendRepeatingNotification));
        type.StaticMethod("SendRepeatingNotification",
                          static_cast<int (*)(T, T, S, S, Color, bool, bool, bool, S)>(&L::SendRepeatingNotification));
        type.StaticMethod(
            "SendRepeatingNotification",
            static_cast<int (*)(int, T, T, S, S, Color, bool, bool, bool, S)>(&L::SendRepeatingNotification));
        type.StaticMethod("CancelNotification", &L::CancelNotification);
    }
};

} // namespace tarsk
