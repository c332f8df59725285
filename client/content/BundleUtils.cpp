#include "client/content/BundleUtils.h"

#include "client/content/BundleManager.h"
#include "client/content/download/DownloadManager.h"
#include "client/content/update/UpdateManager.h"
#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"
#include "engine/application/Application.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::Application;

struct TempCache : Shared<TempCache> {
    std::optional<std::string> path;
};

} // namespace

std::string BundleUtils::PersistentDataPath() {
    return Application::Current().PersistentDataPath() + "/";
}

std::string BundleUtils::TempCachePath() {
    std::optional<std::string>& path = TempCache::Current().path;
    if (!path) path = Application::Current().TemporaryCachePath() + "/";
    return *path;
}

std::string BundleUtils::StreamingDataPath() {
    return Application::Current().StreamingAssetsPath() + "/";
}

bool BundleUtils::isHotUpdate() {
    const GameManager* boot = ioo::gameManager();
    return boot && boot->IsHotUpdate();
}

std::string BundleUtils::RealPath(std::string_view bundlePath) {
    const std::string path(bundlePath);
    if (const UpdateManager* update = UpdateManager::TryCurrent(); update && update->Exist(path)) {
        return UpdateDataPath() + path;
    }
    if (const DownloadManager* downloads = ioo::FindDownloadManager(); downloads && downloads->Exist(path)) {
        return DownloadDataPath() + path;
    }
    return StreamingDataPath() + path;
}

std::string BundleUtils::ResPath(std::string_view virtualPath, const std::optional<std::string>& tag) {
    const std::string_view path = engine::Trim(virtualPath);
    if (path.starts_with("common/") || path.starts_with("Lua/")) return std::string(path);
    std::string prefix = tag ? *tag + "/" : Util::GetDevice() + "/";
    if (path.starts_with("Moc/") || path.starts_with("Mtn/") || path.starts_with("Tex/")) prefix += "Mannek/";
    return prefix + std::string(path);
}

bool BundleUtils::IsAssetExists(std::string_view bundlePath) {
    const BundleManager* bundles = ioo::bundleManager();
    return bundles && bundles->ContainsResource(bundlePath);
}

void BundleUtils::LoadFile2Table(const std::string& filePath, engine::Json& table) {
    std::optional<engine::Json> read;
    std::error_code failure;
    if (std::filesystem::is_regular_file(filePath, failure)) {
        try {
            read = engine::ParseJsonObject(engine::ReadTextFile(filePath));
        } catch (const Error& error) {
            Debugger::LogError("{}", error.what());
        }
    }
    if (read) {
        table = std::move(*read);
    } else {
        table = engine::Json::object();
    }
}

std::map<std::string, std::string> BundleUtils::ListFile(const std::string& filePath) {
    engine::Json table;
    LoadFile2Table(filePath, table);
    std::map<std::string, std::string> members;
    for (const auto& [key, value] : table.items()) members[key] = engine::TextOf(value);
    return members;
}

} // namespace tarsk
