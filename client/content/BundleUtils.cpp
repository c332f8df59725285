/*
 * Turns a script's path into a bundle path, finds the file that holds a bundle, and reads JSON
 * files into native or script tables. `RealPath` and `IsAssetExists` ask the same sources in the
 * same order, the update's record before the finished downloads, and differ only in the last step.
 * Folder names are built anew on each call, except the temporary folder, which is kept after the
 * first.
 */
#include "client/content/BundleUtils.h"

#include "client/content/BundleManager.h"
#include "client/content/download/DownloadManager.h"
#include "client/content/update/UpdateManager.h"
#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "engine/application/Application.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

using engine::Application;

// An unset `path` means that the folder has not been worked out yet.
struct TempCache : Shared<TempCache> {
    std::optional<std::string> path;
};

} // namespace

std::string BundleUtils::PersistentDataPath() {
    return Application::Current().PersistentDataPath() + "/";
}

std::string BundleUtils::TempCachePath() {
    std::optional<std::string>& path = TempCache::Current().path;
    // The fallbacks log errors, so working the folder out once also keeps those lines from
    // repeating.
    if (!path) {
        const Application& application = Application::Current();
        path = TempCacheFrom(application.TemporaryCachePath(), application.PersistentDataPath());
    }
    return *path;
}

std::string BundleUtils::TempCacheFrom(const std::string& cacheFolder, const std::string& persistentFolder) {
    if (!cacheFolder.empty()) return cacheFolder + "/";
    Debugger::LogError("the engine gives no temporary cache folder");
    if (!persistentFolder.empty()) {
        // Beside the persistent folder, in the same parent.
        const std::size_t slash = persistentFolder.rfind('/');
        // "/data/app/files" gives "/data/app/cache/". The folder must come without a closing
        // slash, or the result would lie inside it; a name with no slash gives the relative
        // "cache/".
        return slash == std::string::npos ? std::string("cache/") : persistentFolder.substr(0, slash) + "/cache/";
    }
    Debugger::LogError("the engine gives no persistent data folder either");
    return Platform::TempPath().value_or("") + "/";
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
    // The order decides which copy wins: an updated file hides a download of the same path, and
    // both hide the packaged one. A manager that does not exist yet is skipped.
    if (const UpdateManager* update = UpdateManager::TryCurrent(); update && update->Exist(path)) {
        return UpdateDataPath() + path;
    }
    if (const DownloadManager* downloads = ioo::FindDownloadManager(); downloads && downloads->Exist(path)) {
        return DownloadDataPath() + path;
    }
    // Nothing is checked here, so a path that no source knows also gets a packaged name.
    return StreamingDataPath() + path;
}

std::string BundleUtils::ResPath(std::string_view virtualPath, const std::optional<std::string>& tag) {
    // Trimmed before the prefixes are compared, so " Lua/a" comes back as "Lua/a". The comparison
    // heeds case: "lua/a" gets the device folder.
    const std::string_view path = engine::Trim(virtualPath);
    if (path.starts_with("common/") || path.starts_with("Lua/")) return std::string(path);
    std::string prefix = tag ? *tag + "/" : Util::GetDevice() + "/";
    // With the tag "i6", "Tex/a.png" becomes "i6/Mannek/Tex/a.png".
    if (path.starts_with("Moc/") || path.starts_with("Mtn/") || path.starts_with("Tex/")) prefix += "Mannek/";
    return prefix + std::string(path);
}

bool BundleUtils::IsAssetExists(std::string_view bundlePath) {
    // A bundle that an update or a download brought since the manifest was read is there all the same.
    const std::string path(bundlePath);
    if (const UpdateManager* update = UpdateManager::TryCurrent(); update && update->Exist(path)) return true;
    if (const DownloadManager* downloads = ioo::FindDownloadManager(); downloads && downloads->Exist(path)) return true;
    const BundleManager* bundles = ioo::bundleManager();
    return bundles && bundles->ContainsResource(bundlePath);
}

void BundleUtils::LoadFile2Table(const std::string& filePath, engine::Json& table) {
    std::optional<engine::Json> read;
    std::error_code failure;
    // The overload with an error code gives false instead of throwing when the path cannot be
    // examined.
    if (std::filesystem::is_regular_file(filePath, failure)) {
        try {
            read = engine::ParseJsonObject(engine::ReadTextFile(filePath));
        } catch (const Error& error) {
            Debugger::LogError("{}", error.what());
        }
    }
    if (read) {
        // Assigned only after the whole text has parsed, so a broken file never leaves a
        // half-filled table.
        table = std::move(*read);
    } else {
        table = engine::Json::object();
    }
}

void BundleUtils::FillTable(const std::string& filePath, const std::optional<LuaTableRef>& table) {
    if (!table || !*table) return;
    engine::Json read;
    LoadFile2Table(filePath, read);
    table->Clear();
    for (const auto& [key, value] : read.items()) {
        if (value.is_string()) {
            table->Set(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            table->Set(key, value.get<bool>());
        } else if (value.is_number()) {
            // Every number reaches the script as a double, so integers beyond 2^53 may lose
            // digits.
            table->Set(key, value.get<double>());
        } else if (!value.is_null()) {
            // The array [1,2] arrives as the text "[1,2]"; a null member is left out.
            table->Set(key, value.dump());
        }
    }
}

} // namespace tarsk
