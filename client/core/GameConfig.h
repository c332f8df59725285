#pragma once

#include "client/core/Engine.h"

#include <optional>

namespace tarsk {

class PlatformAdapter;

/// The settings that the application needs before the scripts run, as `GameConfig::Current()`: built-in defaults
/// that depend on the platform, over which "config.cfg" of the application package is laid once at start-up. The
/// file comes through the native layer, so it arrives a frame or more after `Load` asks for it; `LoadFinished` tells
/// when. Main thread only.
class GameConfig final : public Shared<GameConfig> {
public:
    static constexpr bool CloseForIOSReview = false;
    static constexpr std::string_view configFile = "config.cfg";

    /// The defaults of the platform that the engine reports.
    GameConfig();

    /// Asks the native layer for "config.cfg", whose answer goes to `LoadCallback` through the adapter.
    static void Load();
    static void Load(PlatformAdapter& receiver);
    /// Applies a configuration text: a JSON object whose keys, all optional, are applied in a fixed order. A key
    /// whose value is null, or an integer key whose value spells no 32-bit integer, throws `Error`: the keys before it
    /// stay applied, it and those after it keep their values. The text itself is never logged.
    static void LoadCallback(const std::optional<std::string>& str);

    bool LoadFinished() const { return loadFinished_; }
    bool IsOrvelSDK() const { return m_PlatformType == 2; }
    /// Whether HTTP goes through the native layer on this platform.
    bool NativeHttp() const;
    /// Also tells the native layer, where HTTP goes through it.
    void SetHttpTimeout(int seconds);
    bool HttpDNS() const { return httpDNS_; }
    /// Always tells the native layer.
    void SetHttpDNS(bool on);
    void setPlatformType(int pType) { m_PlatformType = pType; }

    std::optional<std::string> master;
    std::string locale = "ZH_CN";
    std::string language = "chs";
    std::optional<std::string> weiboAppKey;
    std::string weiboAppSecret;
    std::string gameName;
    int platformSubType = 0;
    int channelID = 0;
    bool quitInGame = false;
    std::string channel;
    bool supportShare = true;
    std::string platform;
    int m_PlatformType = 0;
    int m_RechargeType = 2;
    std::string m_AcceptLanguage = "ko";
    std::string _frameworkVersion;
    bool iosNativeHttp = true;
    bool androidNativeHttp = true;
    /// Seconds, as are the two below.
    int httpTimeout = 5;
    int tcpSendTimeout = 1;
    int tcpReceiveTimeout = 2;
    /// The first-run pack's base address; scripts do not see it.
    std::string zipUrl;

    static void Describe(auto& type) {
        type.Class("GameConfig");
        type.Constructor(Taking<>);
        type.Constant("CloseForIOSReview", CloseForIOSReview);
        type.Constant("configFile", configFile);
        type.StaticProperty("LoadFinished", &GameConfig::LoadFinished);
        type.StaticProperty("Master", [] { return Current().master; });
        type.StaticProperty("GameName", [] { return Current().gameName; });
        type.StaticProperty("Locale", [] { return Current().locale; });
        type.StaticProperty("Language", [] { return Current().language; });
        type.StaticProperty("Platform", [] { return Current().platform; });
        type.StaticProperty("PlatformType", [] { return Current().m_PlatformType; });
        type.StaticProperty("ChannelID", [] { return Current().channelID; });
        type.StaticProperty("WeiboAppKey", [] { return Current().weiboAppKey; });
        type.StaticProperty("WeiboAppSecret", [] { return Current().weiboAppSecret; });
        type.StaticProperty("Channel", [] { return Current().channel; });
        type.StaticProperty("SupportShare", [] { return Current().supportShare; });
        type.StaticProperty("AcceptLanguage", [] { return Current().m_AcceptLanguage; });
        type.StaticProperty("IsOrvelSDK", &GameConfig::IsOrvelSDK);
        type.StaticProperty("frameworkVersion", [] { return Current()._frameworkVersion; });
        type.StaticField("iosNativeHttp", &GameConfig::iosNativeHttp);
        type.StaticField("androidNativeHttp", &GameConfig::androidNativeHttp);
        type.StaticField("httpTimeout", &GameConfig::httpTimeout);
        type.StaticField("tcpSendTimeout", &GameConfig::tcpSendTimeout);
        type.StaticField("tcpReceiveTimeout", &GameConfig::tcpReceiveTimeout);
        type.StaticField("RechargeType", &GameConfig::m_RechargeType);
        type.StaticField("PlatformSubType", &GameConfig::platformSubType);
        type.StaticField("QuitInGame", &GameConfig::quitInGame);
        type.StaticProperty("HttpDNS", &GameConfig::HttpDNS, &GameConfig::SetHttpDNS);
        type.StaticMethod("setPlatformType", &GameConfig::setPlatformType);
        type.StaticMethod("Load", Overload<>(&GameConfig::Load));
        type.StaticMethod("LoadCallback", &GameConfig::LoadCallback);
        type.StaticMethod("SetHttpTimeout", &GameConfig::SetHttpTimeout);
    }

private:
    bool loadFinished_ = false;
    bool httpDNS_ = false;
};

} // namespace tarsk
