#pragma once

#include "client/content/EncipheredBundle.h"
#include "client/core/Callbacks.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Manifest.h"

#include <map>

namespace tarsk {

/// Owns every bundle that the game opens and the main asset of each, by bundle path (lower-cased at every entry).
/// A bundle's main asset is named after the last component of its path.
///
/// Each load adds one reference, which the caller gives back with `UnLoadAsset` of the same path; a bundle with
/// dependencies counts them along every route of the manifest's graph. What nobody holds any more is unloaded.
/// A load that finds nothing gives none, to its result or to its callback, and adds no reference unless it reached a
/// bundle file.
class BundleManager final : public Component {
public:
    /// The loaded state of one bundle path. Either part may be absent.
    struct BundleAsset {
        Handle<engine::Bundle> bundle;
        Handle<engine::Asset> asset;
    };

    /// Derives the key material of the enciphered families and reads the manifest. Throws `Error` when the manifest
    /// cannot be read or its graph has a cycle.
    void Init();

    /// With its dependencies. None for a path that is loading, which gains no reference then.
    engine::Asset* LoadAsset(std::string_view path);
    /// With its dependencies. The callback gets the main asset or none: at once when the path is loaded, else when
    /// its bundle and those below it are open and its asset has loaded.
    void LoadAssetAsync(std::string_view path, CallbackAsset callback = {});
    /// Gives back one reference.
    void UnLoadAsset(std::string_view path);
    /// Unloads every path that nobody holds and that is not loading.
    void UnloadUnusedAssets();
    /// Closes the bundle file of a loaded path; its asset and its references stay.
    void UnloadAssetBundle(std::string_view path);

    bool IsAssetBundleLoaded(std::string_view path) { return GetAssetBundle(path) != nullptr; }
    engine::Bundle* GetAssetBundle(std::string_view path);
    /// Adds no reference.
    engine::Asset* GetAsset(std::string_view path);
    /// These two take the path as it is.
    bool isLoadedAsset(std::string_view path) const;
    /// Whether the bundle files of the path and of everything below it have been opened or tried.
    bool isAssetLoadFinished(std::string_view path) const;
    bool isLoading(std::string_view path) const;
    int loadedAssetCount() const { return static_cast<int>(loadedList_.size()); }
    /// Logs the paths whose bundle files are open.
    void printLoadedAssetBundle() const;

    /// Whether the path is a known name: in the manifest, or added.
    bool ContainsResource(std::string_view path) const;
    /// Makes a downloaded bundle a known name, without dependencies.
    void AddBundleDependency(std::string_view path);
    void RemoveBundleDependency(std::string_view path);

    /// Abandons every load, without calling its callbacks, and unloads everything. The known names stay.
    void Clear();

    static void Describe(auto& type) {
        type.Class("BundleManager", Extends<Component>);
        type.Method("Init", &BundleManager::Init);
        type.Method("LoadAsset", &BundleManager::LoadAsset);
        type.Method("LoadAssetAsync", &BundleManager::LoadAssetAsync, Omittable{1});
        type.Method("UnLoadAsset", &BundleManager::UnLoadAsset);
        type.Method("UnloadUnusedAssets", &BundleManager::UnloadUnusedAssets);
        type.Method("UnloadAssetBundle", &BundleManager::UnloadAssetBundle);
        type.Method("IsAssetBundleLoaded", &BundleManager::IsAssetBundleLoaded);
        type.Method("GetAssetBundle", &BundleManager::GetAssetBundle);
        type.Method("GetAsset", &BundleManager::GetAsset);
        type.Method("isLoadedAsset", &BundleManager::isLoadedAsset);
        type.Method("isAssetLoadFinished", &BundleManager::isAssetLoadFinished);
        type.Method("isLoading", &BundleManager::isLoading);
        type.Method("loadedAssetCount", &BundleManager::loadedAssetCount);
        type.Method("printLoadedAssetBundle", &BundleManager::printLoadedAssetBundle);
        type.Method("ContainsResource", &BundleManager::ContainsResource);
        type.Method("AddBundleDependency", &BundleManager::AddBundleDependency);
        type.Method("RemoveBundleDependency", &BundleManager::RemoveBundleDependency);
        type.Method("Clear", &BundleManager::Clear);
    }

private:
    /// By lower-case path. Ordered maps, so that entries stay put while callbacks add others.
    template <class T>
    using ByPath = std::map<std::string, T, std::less<>>;

    enum class Caller { Outside, Parent };

    const std::vector<std::string>& DependenciesOf(std::string_view path) const;
    void CheckForCycles() const;

    engine::Asset* Load(const std::string& path, Caller caller);
    Routine LoadAsync(std::string path);
    Routine OnLoadFinished(std::string path);
    /// Opens the path's bundle file, once: later calls give what the first found. Stores no record when an
    /// enciphered file cannot be read.
    engine::Bundle* LoadAssetBundle(const std::string& path);
    /// The engine's bundle inside an enciphered file; empty when the trailer names another file, none when the file
    /// cannot be read.
    std::optional<Bytes> Decipher(const std::string& path, Bytes bytes) const;
    void addLoadingAsset(const std::string& path, CallbackAsset callback);
    /// Calls the waiting callbacks with the path's asset, or none, and ends the loading.
    void removeLoadingAsset(const std::string& path);

    void RefAssets(const std::string& path, bool recursive);
    void UnrefAssets(const std::string& path);
    void CheckUnloadAsset(const std::string& path);
    void UnloadAsset(const std::string& path);
    static void UnloadBundleAsset(BundleAsset& record);

    Handle<engine::Manifest> bundleManifest_;
    ByPath<bool> bundleDependency_;
    ByPath<std::vector<CallbackAsset>> loadingList_;
    ByPath<BundleAsset> loadedList_;
    ByPath<int> assetRef_;
    EncipheredBundle::Keys keys_;
    Bytes bundleVer_;
    Bytes luaVer_;
};

} // namespace tarsk
