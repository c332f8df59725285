/*
 * Builds notification records and passes them to a static method of the plug-in class. The short
 * and TimeSpan overloads fill in defaults, draw an id or convert durations, then call the next
 * fuller form. All of them end in SendRepeatingNotification with millisecond values, which fills
 * the record for SendNotificationEX. That last step turns exceptions into a log line and -1,
 * whereas CancelNotification lets them through. The class name is shared state, read again at each
 * call, so a change applies from the next call on.
 */
#include "client/platform/services/LocalNotification.h"

#include "client/core/Debugger.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/base/Settings.h"
#include "engine/device/NativeClasses.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <random>

namespace tarsk {
namespace {

// The setting is read when this object is created; a later change of the setting does not alter
// the stored name, only SetFullClassName does.
struct ClassName : Shared<ClassName> {
    std::string name =
        engine::Settings::Current().Text("notifications.className", "com.tarsk.notification.LocalNotificationManager");
};

// The colour used by the short overloads; Rgb turns it into 0.
constexpr Color kBlack{0, 0, 0, 1};

// Packs the colour into 24 bits and drops alpha, so the result lies between 0 and 16777215 and
// fits the signed field. Red 1, green 0.5, blue 0 gives 255 * 65536 + 128 * 256 + 0 = 16744448.
std::int32_t Rgb(Color color) {
    const auto channel = [](float value) {
        // Clamping comes first: a channel above 1 would otherwise carry into the next one, and a
        // negative one would borrow from it. Rounding makes 0.5 into 128, as 127.5 rounds away
        // from zero.
        return static_cast<std::int32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return channel(color.r) * 65536 + channel(color.g) * 256 + channel(color.b);
}

// The cast cuts off fractions rather than rounding: a span of 1.9 ms becomes 1, and one of 0.9 ms
// becomes 0.
std::int64_t Milliseconds(const TimeSpan& span) {
    return static_cast<std::int64_t>(span.TotalMilliseconds());
}

int RandomId() {
    // A fresh generator for each notification, as each is scheduled on its own.
    std::random_device seed;
    // Both ends are included, so 0 is a possible id. Nothing compares the draw with ids already in
    // use.
    return std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max())(seed);
}

} // namespace

std::string LocalNotification::NotificationContent::ToJson() const {
    return engine::Json{{"id", id},           {"message", message},   {"title", title},
                        {"delayMs", delayMs}, {"repeatMs", repeatMs}, {"sound", sound},
                        {"vibrate", vibrate}, {"lights", lights},     {"rgb", rgb}}
        .dump();
}

const std::string& LocalNotification::fullClassName() {
    return ClassName::Current().name;
}

// Affects cancelling as well as sending, since both look the class up by this name.
void LocalNotification::SetFullClassName(std::string name) {
    ClassName::Current().name = std::move(name);
}

int LocalNotification::SendNotification(int id, std::int64_t delayMs, const std::string& title,
                                        const std::string& message) {
    return SendNotification(id, delayMs, title, message, kBlack, true, true, true, "");
}

int LocalNotification::SendNotification(int id, std::int64_t delayMs, const std::string& title,
                                        const std::string& message, Color bgColor, bool sound, bool vibrate,
                                        bool lights, const std::string& bigIcon) {
    // A repeat time of 0 marks a single notification, so single and repeating ones share one path.
    return SendRepeatingNotification(id, delayMs, 0, title, message, bgColor, sound, vibrate, lights, bigIcon);
}

int LocalNotification::SendRepeatingNotification(int id, std::int64_t delayMs, std::int64_t timeoutMs,
                                                 const std::string& title, const std::string& message) {
    return SendRepeatingNotification(id, delayMs, timeoutMs, title, message, kBlack, true, true, true, "");
}

int LocalNotification::SendRepeatingNotification(int id, std::int64_t delayMs, std::int64_t timeoutMs,
                                                 const std::string& title, const std::string& message, Color bgColor,
                                                 bool sound, bool vibrate, bool lights,
                                                 const std::string& /*bigIcon*/) {
    // The plug-in has no big icon.
    return SendNotificationEX({.id = id,
                               .message = message,
                               .title = title,
                               .delayMs = delayMs,
                               .repeatMs = timeoutMs,
                               .sound = sound,
                               .vibrate = vibrate,
                               .lights = lights,
                               .rgb = Rgb(bgColor)});
}

int LocalNotification::SendNotification(const TimeSpan& delay, const std::string& title, const std::string& message,
                                        Color bgColor, bool sound, bool vibrate, bool lights,
                                        const std::string& bigIcon) {
    // The drawn id goes only into the record; the caller gets the plug-in's integer back.
    return SendNotification(RandomId(), delay, title, message, bgColor, sound, vibrate, lights, bigIcon);
}

int LocalNotification::SendNotification(int id, const TimeSpan& delay, const std::string& title,
                                        const std::string& message, Color bgColor, bool sound, bool vibrate,
                                        bool lights, const std::string& bigIcon) {
    return SendNotification(id, Milliseconds(delay), title, message, bgColor, sound, vibrate, lights, bigIcon);
}

int LocalNotification::SendRepeatingNotification(const TimeSpan& delay, const TimeSpan& timeout,
                                                 const std::string& title, const std::string& message, Color bgColor,
                                                 bool sound, bool vibrate, bool lights, const std::string& bigIcon) {
    return SendRepeatingNotification(RandomId(), delay, timeout, title, message, bgColor, sound, vibrate, lights,
                                     bigIcon);
}

int LocalNotification::SendRepeatingNotification(int id, const TimeSpan& delay, const TimeSpan& timeout,
                                                 const std::string& title, const std::string& message, Color bgColor,
                                                 bool sound, bool vibrate, bool lights, const std::string& bigIcon) {
    // Both spans are cut to whole milliseconds separately, so a timeout below 1 ms becomes 0 and
    // the notification does not repeat.
    return SendRepeatingNotification(id, Milliseconds(delay), Milliseconds(timeout), title, message, bgColor, sound,
                                     vibrate, lights, bigIcon);
}

int LocalNotification::SendNotificationEX(const NotificationContent& content) {
    try {
        // ToJson runs inside the try as well: the JSON library throws on text that is not valid
        // UTF-8, and such a title or message then ends as -1 like a failed call.
        const engine::Value result =
            engine::NativeClasses::Current().CallStatic(fullClassName(), "SetNotificationEX", {content.ToJson()});
        const std::optional<std::int64_t> number = result.AsInteger();
        // Thrown only to reach the handler below, so an unusable answer is logged and reported the
        // same way as a failed call.
        if (!number) throw Error("SetNotificationEX answered no integer");
        return static_cast<int>(*number);
    } catch (const std::exception& failure) {
        Debugger::LogError("LocalNotification: {}", failure.what());
        return -1;
    }
}

void LocalNotification::CancelNotification(int id) {
    engine::NativeClasses::Current().CallStatic(fullClassName(), "CancelNotification", {id});
}

} // namespace tarsk
