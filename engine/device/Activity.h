#pragma once

#include "engine/base/Service.h"
#include "engine/base/Value.h"

namespace tarsk::engine {

/// The phone's own side of the application, which offers its methods by name, as a phone's activity does. A call
/// returns at once with its result, if any. What comes later arrives as a message with one text to the scene object
/// and operation that the caller named, at the start of a later frame, never inside the call.
///
/// The application owns it; `engine/device/desktop/` implements it.
class Activity : public Service<Activity> {
public:
    virtual ~Activity() = default;

    /// Texts are text or none, the others numbers or flags. Throws `Error` naming the method when there is no such
    /// method or the arguments do not fit it.
    virtual Value Call(std::string_view method, const Values& arguments = {}) = 0;

    /// The engine's identifier of the device, the same from run to run.
    virtual std::string DeviceUniqueIdentifier() = 0;
    /// Shows a web page in the device's browser.
    virtual void OpenUrl(const std::string& url) = 0;
    /// The language that the player chose for the device, such as "ko-KR"; empty when it says none.
    virtual std::string InterfaceLanguage() = 0;

protected:
    Activity() = default;

    /// Sends `text` to `operation` of the object named `object` at the start of the next frame. Without such an
    /// object, a warning is all.
    static void Answer(std::string object, std::string operation, std::string text);
};

} // namespace tarsk::engine
