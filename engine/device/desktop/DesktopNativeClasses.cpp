/*
 * Dispatches a static call by class name, then by method name, and checks the arguments before it
 * records them, so a refused call throws and leaves both lists as they were.
 */
#include "engine/device/desktop/DesktopNativeClasses.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

namespace tarsk::engine {

DesktopNativeClasses::DesktopNativeClasses(const Settings& settings)
    : notificationClass_(settings.Text("notifications.className", kDefaultNotificationClass)) {}

Value DesktopNativeClasses::CallStatic(std::string_view className, std::string_view method, const Values& arguments) {
    if (className != notificationClass_) throw Error("there is no class \"{}\"", className);
    if (method == "SetNotificationEX") {
        const std::string* text = arguments.size() == 1 ? arguments[0].AsText() : nullptr;
        if (!text) throw Error("{}.SetNotificationEX takes one text", className);
        // `id` points into `record`, so `record` has to live until the id is returned. An `id` of
        // 7 passes, while "7" or 7.5 is refused, as is text that gives no JSON object.
        const std::optional<Json> record = ParseJsonObject(*text);
        const Json* id = record && record->contains("id") ? &record->at("id") : nullptr;
        if (!id || !id->is_number_integer()) {
            throw Error("{}.SetNotificationEX: the notification is no record with an id", className);
        }
        Log::Info("a notification is scheduled (a desktop does not show it)");
        notifications.push_back(*text);
        return Value(id->get<std::int64_t>());
    }
    if (method == "CancelNotification") {
        const std::optional<std::int64_t> id = arguments.size() == 1 ? arguments[0].AsInteger() : std::nullopt;
        if (!id) throw Error("{}.CancelNotification takes one integer", className);
        cancelled.push_back(*id);
        // The empty `Value` is the whole answer here, unlike scheduling, which gives back the id.
        return {};
    }
    throw Error("the class \"{}\" has no method \"{}\"", className, method);
}

} // namespace tarsk::engine
