#pragma once

#include "client/core/Engine.h"
#include "client/script/LuaRef.h"
#include "engine/base/Json.h"

#include <map>

namespace tarsk {

/// The content's vocabulary of paths. A virtual path is what scripts write ("ui/Login.png"); `ResPath` makes it a
/// bundle path ("i6/ui/Login.png"), which `BundleManager` lower-cases; `RealPath` names the file that holds a bundle
/// path.
///
/// The folder properties end in "/".
class BundleUtils {
public:
    static std::string PersistentDataPath();
    /// Where the hot update and the first-run pack install files.
    static std::string UpdateDataPath() { return PersistentDataPath() + "update/"; }
    /// Where on-demand downloads go.
    static std::string DownloadDataPath() { return PersistentDataPath() + "download/"; }
    /// Where textures fetched from URLs are kept.
    static std::string UpdateCachePath() { return PersistentDataPath() + "cache/"; }
    /// The engine's temporary cache folder, taken once for the life of the application by `TempCacheFrom`.
    static std::string TempCachePath();
    /// `cacheFolder`; without one, "cache" beside the persistent folder (".../files" gives ".../cache"); without
    /// that either, the device's temporary folder. Each fallback is an error line.
    static std::string TempCacheFrom(const std::string& cacheFolder, const std::string& persistentFolder);
    /// The content inside the application package.
    static std::string StreamingDataPath();
    /// Whether this build takes hot updates: the boot object's switch; false without one.
    static bool isHotUpdate();
    /// Content from the project's files inside the engine's editor. There is no editor, so never.
    static bool isEditorModel() { return false; }

    /// The file that holds the bundle of a bundle path, taken as it is.
    static std::string RealPath(std::string_view bundlePath);
    /// Trims the path and puts the device folder, or `tag` when one is given, in front of it, with "Mannek/" after it
    /// for the character files ("Moc/", "Mtn/", "Tex/"). Paths under "common/" and "Lua/" stay as they are. The case
    /// is kept.
    static std::string ResPath(std::string_view virtualPath, const std::optional<std::string>& tag = std::nullopt);
    /// Whether any source of content has a bundle of that path, taken as it is: the update's record, a finished
    /// download, or the known names of the bundle manager.
    static bool IsAssetExists(std::string_view bundlePath);
    /// `table` becomes the JSON object in the file; it is emptied when the file is missing or holds anything else.
    static void LoadFile2Table(const std::string& filePath, engine::Json& table);

    static void Describe(auto& type) {
        type.Class("BundleUtils");
        type.Constructor(Taking<>);
        type.StaticProperty("PersistentDataPath", &BundleUtils::PersistentDataPath);
        type.StaticProperty("UpdateDataPath", &BundleUtils::UpdateDataPath);
        type.StaticProperty("DownloadDataPath", &BundleUtils::DownloadDataPath);
        type.StaticProperty("UpdateCachePath", &BundleUtils::UpdateCachePath);
        type.StaticProperty("TempCachePath", &BundleUtils::TempCachePath);
        type.StaticProperty("StreamingDataPath", &BundleUtils::StreamingDataPath);
        type.StaticProperty("isHotUpdate", &BundleUtils::isHotUpdate);
        type.StaticProperty("isEditorModel", &BundleUtils::isEditorModel);
        type.StaticMethod("RealPath", &BundleUtils::RealPath);
        type.StaticMethod("ResPath", &BundleUtils::ResPath, Omittable{1});
        type.StaticMethod("IsAssetExists", &BundleUtils::IsAssetExists);
        type.StaticMethod("LoadFile2Table", &BundleUtils::FillTable, Omittable{1});
    }

private:
    /// For scripts, whose table cannot be replaced in place: it is emptied and takes the members of the file's
    /// object, nested values as their JSON text. Nothing without a table.
    static void FillTable(const std::string& filePath, const std::optional<LuaTableRef>& table);
};

} // namespace tarsk
