#pragma once

#include "engine/assets/Package.h"
#include "engine/device/NativeClasses.h"

#include <string>
#include <vector>

namespace tarsk::engine {

/// The phone's own classes on a desktop. The one that exists is the notification plug-in, under the class name of
/// the setting "notifications.className": "SetNotificationEX" takes a notification as JSON text and answers its id,
/// "CancelNotification" takes an id. A desktop shows no notifications; both are recorded.
class DesktopNativeClasses final : public NativeClasses {
public:
    static constexpr std::string_view kDefaultNotificationClass = "com.tarsk.notification.LocalNotificationManager";

    explicit DesktopNativeClasses(const Settings& settings);

    static DesktopNativeClasses& Current() { return static_cast<DesktopNativeClasses&>(NativeClasses::Current()); }

    Value CallStatic(std::string_view className, std::string_view method, const Values& arguments) override;

    /// The records as they were handed over, in order.
    std::vector<std::string> notifications;
    std::vector<std::int64_t> cancelled;

private:
    std::string notificationClass_;
};

} // namespace tarsk::engine
