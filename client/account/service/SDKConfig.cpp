#include "client/account/service/SDKConfig.h"

#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "engine/base/Settings.h"

#include <fmt/format.h>

namespace tarsk {
namespace {

constexpr int kDefaultPort = 12101;

std::string Base(std::string_view hostSetting) {
    const engine::Settings& settings = engine::Settings::Current();
    return fmt::format("https://{}:{}/", settings.Text(hostSetting, "127.0.0.1"),
                       settings.Integer(SDKConfig::kPortSetting, kDefaultPort));
}

bool Production() {
    const GameManager* boot = ioo::gameManager();
    return boot ? boot->isSDKDist : true;
}

} // namespace

SDKConfig::SDKConfig()
    : remoteWebServer(Base(kHostSetting)), remoteWebServerTest(Base(kTestHostSetting)),
      remoteServer(remoteWebServer + "v1/"), remoteServerTest(remoteWebServerTest + "v1/"),
      clientkey_(engine::Settings::Current().Text(kClientKeySetting)) {}

std::string SDKConfig::Api(std::string_view path) {
    const SDKConfig& config = Current();
    return (Production() ? config.remoteServer : config.remoteServerTest) + std::string(path);
}

std::string SDKConfig::Page(std::string_view path) {
    const SDKConfig& config = Current();
    return (Production() ? config.remoteWebServer : config.remoteWebServerTest) + std::string(path);
}

} // namespace tarsk
