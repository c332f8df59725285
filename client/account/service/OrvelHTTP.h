#pragma once

#include "client/account/service/AccountEvent.h"
#include "client/account/service/ErrorCode.h"
#include "client/account/service/FormFields.h"
#include "client/core/Callbacks.h"
#include "engine/base/Json.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace tarsk {

class IDeviceInfo;

/// The account service's request client: a map of form fields becomes a form POST, sent over the managed web client
/// or through the native layer's HTTP, and the JSON reply of "ret" and "msg" becomes exactly one of two callbacks,
/// always on the main thread. It keeps the count of requests in flight, from which the account screens show their
/// busy indicator. Make it with `std::make_shared`, then `Init` it.
///
/// No log line carries a form value, a password, a token or a reply body.
class OrvelHTTP : public std::enable_shared_from_this<OrvelHTTP> {
public:
    using Success = std::function<void(const engine::Json& data)>;
    using Failure = std::function<void(ErrorCode code, const std::string& message)>;

    /// One native request waiting for its answer.
    struct HttpState {
        Success callback;
        Failure onError;
        std::weak_ptr<OrvelHTTP> http;
    };

    virtual ~OrvelHTTP() = default;

    void Init();

    const std::shared_ptr<IDeviceInfo>& DeviceInfo() const { return deviceInfo_; }
    void SetDeviceInfo(std::shared_ptr<IDeviceInfo> info) { deviceInfo_ = std::move(info); }

    /// The fields to send: here unchanged; the signing client adds its own.
    virtual FormFields& PreEditParams(FormFields& fields);
    virtual Bytes PostEditForm(Bytes bytes) { return bytes; }
    /// Returns at once. The outcome comes later through one of the callbacks; with the internet unreachable, through
    /// `onError` before this returns.
    virtual void SendHttpPostRequest(const std::string& url, FormFields fields, Success callback, Failure onError);
    /// The pairs with a value, percent-encoded, joined by "&".
    virtual std::string ConvertDictionaryToString(const FormFields& fields) const;

    /// `url`, which ends in "?", followed by the signed query of a web page of the service.
    std::string getCompleteUrl(const std::string& url);

    /// The native layer's answer to a request sent through it; `extData` is the tag that went with the request.
    static void OnBack(int retCode, const std::string& retData, const std::string& extData);
    /// Reads a reply and reports it.
    void OnHttpBack(const std::optional<std::string>& text, const Success& callback, const Failure& onError);
    /// The same for a reply as it came off the wire: decoded as UTF-8 first, what is not valid UTF-8 becoming
    /// U+FFFD; no bytes read as no text.
    void OnHttpBack(const std::optional<Bytes>& bytes, const Success& callback, const Failure& onError);

    /// Changes the count of requests in flight, which never falls below 0, and tells `OnHttpTaskChanged`.
    static void ModifyTaskCount(int delta);
    static int Task();
    /// Told the new count after every change, while the count's lock is held.
    static AccountEvent<int>& OnHttpTaskChanged();

    /// A member of a reply as text; throws `Error` naming the member when the reply lacks it, so that a success
    /// handler that needs it turns into an error of the request.
    static std::string Member(const engine::Json& data, std::string_view name);

    /// Whole seconds since 1970 UTC.
    static std::int64_t Timestamp();

    /// A reply that could not be read, or whose handler failed.
    AccountEvent<const std::exception&> OnException;

    static void Describe(auto& type) {
        type.Class("Orvel.TesselSDK.Core.OrvelHTTP");
        type.Method("getCompleteUrl", &OrvelHTTP::getCompleteUrl);
        type.StaticProperty("task", &OrvelHTTP::Task);
        type.StaticProperty("Timestamp", &OrvelHTTP::Timestamp);
    }

private:
    /// The state that lives as long as the application.
    struct Requests;
    static Requests& State();

    void SendManaged(const std::string& url, const std::string& body, Success callback, Failure onError);
    void SendNative(const std::string& url, const std::string& body, Success callback, Failure onError);

    std::shared_ptr<IDeviceInfo> deviceInfo_;
};

/// The client that every caller uses: it signs each request with the time and the client key.
class OrvelCustomHTTP final : public OrvelHTTP {
public:
    /// Adds "device" when missing, then "timestamp", "clientid" and "sig".
    FormFields& PreEditParams(FormFields& fields) override;

    /// 32 lower-case hexadecimal digits.
    static std::string CreateMD5Hash(ByteView bytes);

    static void Describe(auto& type) { type.Class("Orvel.TesselSDK.Core.OrvelCustomHTTP", Extends<OrvelHTTP>); }
};

} // namespace tarsk
