#include "client/account/service/OrvelHTTP.h"

#include "client/account/Localize.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/IDeviceInfo.h"
#include "client/core/Debugger.h"
#include "client/core/GameConfig.h"
#include "client/core/ciphers/Base64.h"
#include "client/core/ciphers/MD5Helper.h"
#include "client/core/native/Platform.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace tarsk {

struct OrvelHTTP::Requests : engine::Shared<OrvelHTTP::Requests> {
    std::recursive_mutex monitor;
    int task = 0;
    AccountEvent<int> onHttpTaskChanged;
    /// By the MD5 of a request's tag: the requests that wait for an answer, oldest first. Two requests of the same
    /// address and body share a tag, and each answer goes to the oldest of them.
    std::map<std::string, std::deque<HttpState>, std::less<>> httpStates;
};

namespace {

std::string Text(std::string_view key) {
    return Localize::Text(key).value_or(std::string(key));
}

std::string Formatted(std::string_view key, const std::string& message) {
    return engine::Format(Text(key), message);
}

bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        const auto c = static_cast<unsigned char>(character);
        if (Unreserved(c)) {
            escaped += character;
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

} // namespace

OrvelHTTP::Requests& OrvelHTTP::State() {
    return Requests::Current();
}

void OrvelHTTP::Init() {
    // The table and the count belong to the application and are made with its first client; how many connections
    // go to one host is the web client's own affair.
    State();
}

FormFields& OrvelHTTP::PreEditParams(FormFields& fields) {
    return fields;
}

std::string OrvelHTTP::ConvertDictionaryToString(const FormFields& fields) const {
    std::string body;
    for (const auto& [key, value] : fields.Pairs()) {
        if (!value || value->empty()) continue;
        if (!body.empty()) body += '&';
        body += Escape(key);
        body += '=';
        body += Escape(*value);
    }
    return body;
}

void OrvelHTTP::SendHttpPostRequest(const std::string& url, FormFields fields, Success callback, Failure onError) {
    if (engine::Input::Current().reachability == engine::Reachability::None) {
        if (onError) onError(ErrorCode::RetErrNetException, Text("network_not_reachable"));
        return;
    }
    PreEditParams(fields);
    const std::string body = ConvertDictionaryToString(fields);
    // The address only: the body holds passwords and tokens.
    Debugger::Log("OrvelHttp SendHttpPostRequest url:{}", url);
    ModifyTaskCount(+1);
    if (GameConfig::Current().NativeHttp()) {
        SendNative(url, body, std::move(callback), std::move(onError));
    } else {
        SendManaged(url, body, std::move(callback), std::move(onError));
    }
}

void OrvelHTTP::SendManaged(const std::string& url, const std::string& body, Success callback, Failure onError) {
    auto request = std::make_shared<engine::WebRequest>(url);
    request->postData = std::string(engine::ToText(PostEditForm(engine::ToBytes(body))));
    request->timeout = static_cast<float>(std::max(GameConfig::Current().httpTimeout, 0));
    request->followRedirects = false;
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    request->SetRequestHeader("Connection", "close");
    engine::WebRequest* sent = request.get();
    request->completed = [self = shared_from_this(), sent, callback = std::move(callback),
                          onError = std::move(onError)] {
        if (const std::optional<std::string> failure = sent->Failure()) {
            Debugger::LogWarning("WebException {}", *failure);
            if (onError) onError(ErrorCode::RetErrNetException, Formatted("web_exception", *failure));
        } else {
            self->OnHttpBack(std::optional<Bytes>(sent->Body()), callback, onError);
        }
        // The count drops behind the result, as the screens expect.
        ModifyTaskCount(-1);
    };
    request->Send();
}

void OrvelHTTP::SendNative(const std::string& url, const std::string& body, Success callback, Failure onError) {
    // The tag carries the whole request, password included, so it is never logged.
    const std::string tag = "orvelsdk" + Base64::Encode(url + body);
    State().httpStates[MD5Helper::GetMd5Hash(std::string_view(tag))].push_back(
        {std::move(callback), std::move(onError), weak_from_this()});
    Platform::HttpRequest(url, body, tag);
}

void OrvelHTTP::OnBack(int retCode, const std::string& retData, const std::string& extData) {
    ModifyTaskCount(-1);
    Requests& state = State();
    const auto found = state.httpStates.find(MD5Helper::GetMd5Hash(std::string_view(extData)));
    if (found == state.httpStates.end() || found->second.empty()) {
        Debugger::LogWarning("OrvelHttp OnBack non exist!!! retCode:{}", retCode);
        return;
    }
    // Each request hears exactly one answer, and its record goes with it.
    HttpState record = std::move(found->second.front());
    found->second.pop_front();
    if (found->second.empty()) state.httpStates.erase(found);
    if (retCode != 0) {
        Debugger::LogWarning("OrvelHttp OnBack Error !!! retCode:{} retData:{}", retCode, retData);
        if (record.onError) record.onError(ErrorCode::RetErrNetException, Formatted("net_exception", retData));
        return;
    }
    std::shared_ptr<OrvelHTTP> http = record.http.lock();
    if (!http) http = std::make_shared<OrvelHTTP>();
    http->OnHttpBack(retData, record.callback, record.onError);
}

void OrvelHTTP::OnHttpBack(const std::optional<std::string>& text, const Success& callback, const Failure& onError) {
    try {
        // The reader's own message could quote the reply, which may hold a token.
        const std::optional<engine::Json> data = text ? engine::ParseJsonObject(*text) : std::nullopt;
        if (!data) throw Error("the reply is no JSON object");
        const auto ret = data->find("ret");
        if (ret == data->end()) throw Error("the reply has no \"ret\"");
        const std::optional<std::int32_t> code = engine::ParseNumber<std::int32_t>(engine::TextOf(*ret));
        if (!code) throw Error("the reply's \"ret\" is no integer");
        if (*code == 0) {
            if (callback) callback(*data);
            return;
        }
        std::string message = EnumUtility::ToLocalizeString(ErrorCode(*code));
        const auto msg = data->find("msg");
        if (msg != data->end() && !msg->is_null() && !engine::TextOf(*msg).empty()) message = engine::TextOf(*msg);
        if (onError) onError(ErrorCode(*code), message);
    } catch (const std::exception& failure) {
        OnException(failure);
        Debugger::LogWarning("OrvelHttp OnHttpBack: {}", failure.what());
        if (onError) onError(ErrorCode::RetErrNetException, Formatted("net_exception", failure.what()));
    }
}

void OrvelHTTP::OnHttpBack(const std::optional<Bytes>& bytes, const Success& callback, const Failure& onError) {
    std::optional<std::string> text;
    if (bytes) text = engine::ValidUtf8(engine::AsText(*bytes));
    OnHttpBack(text, callback, onError);
}

std::string OrvelHTTP::getCompleteUrl(const std::string& url) {
    FormFields fields;
    PreEditParams(fields);
    fields.Remove("device");
    return url + ConvertDictionaryToString(fields);
}

void OrvelHTTP::ModifyTaskCount(int delta) {
    Requests& state = State();
    const std::lock_guard lock(state.monitor);
    state.task = std::max(state.task + delta, 0);
    state.onHttpTaskChanged(state.task);
}

int OrvelHTTP::Task() {
    Requests& state = State();
    const std::lock_guard lock(state.monitor);
    return state.task;
}

AccountEvent<int>& OrvelHTTP::OnHttpTaskChanged() {
    return State().onHttpTaskChanged;
}

std::string OrvelHTTP::Member(const engine::Json& data, std::string_view name) {
    const auto found = data.find(name);
    if (found == data.end() || found->is_null()) throw Error("the reply has no \"{}\"", name);
    return engine::TextOf(*found);
}

std::int64_t OrvelHTTP::Timestamp() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

FormFields& OrvelCustomHTTP::PreEditParams(FormFields& fields) {
    std::shared_ptr<IDeviceInfo> provider = DeviceInfo();
    if (!provider) {
        if (const SDKCore* core = SDKCore::Instance()) provider = core->DeviceInfo();
    }
    if (provider && !fields.Contains("device")) fields.Add("device", provider->UDID());
    const std::string ts = std::to_string(Timestamp());
    fields.Set("timestamp", ts);
    fields.Set("clientid", std::string(SDKConfig::clientid));
    fields.Set("sig", CreateMD5Hash(engine::AsBytes(SDKConfig::clientkey() + ts)));
    return fields;
}

std::string OrvelCustomHTTP::CreateMD5Hash(ByteView bytes) {
    return MD5Helper::GetMd5Hash(bytes);
}

} // namespace tarsk
