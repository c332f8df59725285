/*
 * Fills the shared configuration in two steps: platform defaults at construction, then whatever
 * the configuration file overrides. Loading registers a handler with the adapter and asks the
 * native layer for the file; the answer ends in LoadCallback, which parses the text and writes
 * into Current(). A key absent from the file leaves its field as it was. The HTTP setters store
 * their value here and pass it on to the native layer.
 */
#include "client/core/GameConfig.h"

#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/core/native/PlatformAdapter.h"
#include "engine/application/Application.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::Json;
using engine::RuntimePlatform;

/// A string as it is, a number as its decimal text. Null has no text.
std::string TextOfKey(const Json& value, std::string_view key) {
    if (value.is_null()) throw Error("config.cfg: the key \"{}\" is null", key);
    return engine::TextOf(value);
}

// Parsing goes through the text form, so 5 and "5" give the same result, while 2147483648 is one
// past the range of int and throws.
int IntegerOfKey(const Json& value, std::string_view key) {
    const std::string text = TextOfKey(value, key);
    const std::optional<int> number = engine::ParseNumber<int>(text);
    if (!number) throw Error("config.cfg: the key \"{}\" holds no 32-bit integer", key);
    return *number;
}

bool IsDistribution() {
    if (const GameManager* boot = ioo::gameManager()) return boot->IsDistVer();
    // Before there is a boot object, the build's own switch says it.
    return engine::Settings::Current().Flag("boot.isDistVer", false);
}

} // namespace

// Any platform other than iOS takes the Android values.
GameConfig::GameConfig() {
    const engine::Application& application = engine::Application::Current();
    const bool iOS = application.Platform() == RuntimePlatform::IOS;
    gameName = iOS ? "TARSK_IOS_CHS" : "TARSK_DROID_CHS";
    channelID = iOS ? 97 : 98;
    quitInGame = iOS;
    channel = iOS ? "App Store" : "Android Orvel";
    platform = iOS ? "ios" : "android";
    _frameworkVersion = application.Version();
}

void GameConfig::Load() {
    PlatformAdapter* adapter = ioo::platformAdapter();
    if (!adapter) {
        Debugger::LogError("GameConfig.Load: there is no PlatformAdapter to receive the configuration");
        return;
    }
    Load(*adapter);
}

void GameConfig::Load(PlatformAdapter& receiver) {
    // The handler is registered before the request, so it is in place however soon the answer
    // comes.
    receiver.RegisterReadFileCallback(std::string(configFile), [](const std::string& str) { LoadCallback(str); });
    // What the request answers at once tells nothing.
    Platform::ReadFile(std::string(configFile), std::string(Platform::callbackObj), "OnReadFileBack");
}

void GameConfig::LoadCallback(const std::optional<std::string>& str) {
    GameConfig& config = Current();
    // Set before any check, so it also turns true for empty text, invalid JSON or a key that
    // throws: it says that an answer came, not that its values were applied.
    config.loadFinished_ = true;
    if (!str || str->empty()) {
        Debugger::LogError("LoadCallback null");
        return;
    }
    const std::optional<Json> object = engine::ParseJsonObject(*str);
    if (!object) {
        Debugger::LogError("LoadCallback pobjConfig null");
        return;
    }
    Debugger::Log("LoadCallback read config file!");

    // The field's type is left open because some targets are plain strings and others, such as
    // master, are optional ones.
    const auto text = [&](std::string_view key, auto& field) {
        if (const auto found = object->find(key); found != object->end()) field = TextOfKey(*found, key);
    };
    const auto integer = [&](std::string_view key, int& field) {
        if (const auto found = object->find(key); found != object->end()) field = IntegerOfKey(*found, key);
    };
    // Only 1 means true; 0, 2 and -1 all give false.
    const auto flag = [&](std::string_view key, bool& field) {
        if (const auto found = object->find(key); found != object->end()) field = IntegerOfKey(*found, key) == 1;
    };
    text("Master", config.master);
    text("GameName", config.gameName);
    text("Locale", config.locale);
    text("Language", config.language);
    text("Platform", config.platform);
    integer("PlatformType", config.m_PlatformType);
    integer("RechargeType", config.m_RechargeType);
    integer("PlatformSubType", config.platformSubType);
    integer("ChannelID", config.channelID);
    flag("QuitInGame", config.quitInGame);
    text("WeiboAppKey", config.weiboAppKey);
    text("WeiboAppSecret", config.weiboAppSecret);
    text("Channel", config.channel);
    flag("SupportShare", config.supportShare);
    text("WebView_Accetp_Language", config.m_AcceptLanguage);
    // One key is read and the other ignored, without a fallback: a distribution build whose file
    // holds only "ZipUrlTest" keeps its earlier zipUrl.
    text(IsDistribution() ? "ZipUrl" : "ZipUrlTest", config.zipUrl);
}

bool GameConfig::NativeHttp() const {
    switch (engine::Application::Current().Platform()) {
    case RuntimePlatform::Android: return androidNativeHttp;
    case RuntimePlatform::IOS: return iosNativeHttp;
    default: return false;
    }
}

// The native layer hears of the value only if its HTTP is on at this moment; switching
// iosNativeHttp or androidNativeHttp on later does not send it.
void GameConfig::SetHttpTimeout(int seconds) {
    httpTimeout = seconds;
    if (NativeHttp()) Platform::SetHttpTimeout(seconds);
}

void GameConfig::SetHttpDNS(bool on) {
    httpDNS_ = on;
    Platform::SetHttpDNS(on);
}

} // namespace tarsk
