#pragma once

#include "engine/assets/Package.h"
#include "engine/base/EnumType.h"
#include "engine/device/Activity.h"
#include "engine/device/desktop/Scenario.h"

#include <map>
#include <memory>

namespace tarsk::engine {

class WebRequest;

/// The activity of a desktop. It does what a desktop can: files of the package, device data, native HTTP over the
/// engine's web requests. Sign-in, purchase, sharing and the game services cannot be had here; they answer a frame
/// later as the settings' scenario says, with tokens and receipts that say "sandbox". Every call is recorded.
///
/// The scenario is the setting "device.scenario": "succeed" (the default), "cancel" or "fail" for every service, or
/// an object of those by method name, whose "default" covers the rest. Whether the installed package is debuggable is
/// the setting "device.debuggable", false unless given; the device's language is the setting "device.language".
class DesktopActivity final : public Activity {
public:
    using Outcome = ServiceOutcome;

    struct Request {
        std::string method;
        Values arguments;
    };

    /// Where an answer goes: the object and operation that the client registered.
    struct Receiver {
        std::string object;
        std::string operation;
    };

    /// The device's identity is kept in `dataFolder`.
    DesktopActivity(const Settings& settings, const Package& package, Path dataFolder);
    ~DesktopActivity() override;

    static DesktopActivity& Current() { return static_cast<DesktopActivity&>(Activity::Current()); }

    Value Call(std::string_view method, const Values& arguments = {}) override;
    std::string DeviceUniqueIdentifier() override;
    /// Nothing is opened here: the address is logged and recorded.
    void OpenUrl(const std::string& url) override;
    std::string InterfaceLanguage() override { return settings_.Text("device.language"); }

    /// What was called so far, in order.
    const std::vector<Request>& Requests() const { return requests_; }
    /// The calls of one method.
    std::vector<Values> RequestsOf(std::string_view method) const;

    Outcome OutcomeOf(std::string_view method) const { return scenario_.Of(method); }
    /// Replaces the settings' outcome of one method.
    void SetOutcome(std::string method, Outcome outcome) { scenario_.Set(std::move(method), outcome); }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    /// Seconds, as the client last set them.
    int HttpTimeout() const { return httpTimeout_; }
    bool HttpDns() const { return httpDns_; }

private:
    using Handler = Value (*)(DesktopActivity&, const Values&);
    struct Method {
        /// One letter for each parameter: t text, i integer, b flag, d number.
        std::string_view parameters;
        Handler handler;
    };
    static const std::map<std::string_view, Method, std::less<>>& Methods();

    void Register(const std::string& answer, const Values& arguments);
    /// Sends the text to the receiver registered for that answer, under the operation it registered or `operation`.
    void Send(const std::string& answer, std::string text, std::optional<std::string> operation = {});
    /// Answers with `text` when the outcome is to succeed, and with the outcome otherwise.
    void AnswerFor(std::string_view method, const std::string& answer, std::string succeeded,
                   std::optional<std::string> failedOperation = {});
    /// Google sign-in and its bind: a login answer, or an error with its code.
    void GoogleAnswer(std::string_view method);
    Value ReadPackageFile(const Values& arguments);
    void HttpRequest(const Values& arguments);
    std::string Identity(std::string_view which);

    const Settings& settings_;
    Path packageFolder_;
    Path identityFile_;
    Scenario scenario_;
    std::map<std::string, Receiver, std::less<>> receivers_;
    std::vector<Request> requests_;
    std::vector<std::string> openedUrls_;
    std::vector<std::shared_ptr<WebRequest>> transfers_;
    int httpTimeout_ = 5;
    bool httpDns_ = false;
    int answers_ = 0;
};

} // namespace tarsk::engine
