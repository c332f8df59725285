/*
 * Loads assets from bundles together with the bundles they depend on, and frees them by reference
 * count. `Init` must come first: it derives the keys and reads the manifest that the dependency
 * walks follow. A path is listed in `loadingList_` while it loads, has a record in `loadedList_`
 * once its bundle was tried, and has its holders counted in `assetRef_`. `Load` does this at once
 * and `LoadAssetAsync` through routines that end in the waiting callbacks; `UnLoadAsset` undoes
 * one load and frees what reaches zero. Paths are used in lower case as keys.
 */
#include "client/content/BundleManager.h"

#include "client/content/BundleUtils.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/native/PlatformPlugin.h"
#include "engine/application/Application.h"
#include "engine/assets/Package.h"
#include "engine/base/Text.h"

namespace tarsk {
namespace {

using engine::Asset;
using engine::Bundle;
using engine::Lower;

// Gives both the name under which a bundle is asked for its main asset and the name that an
// enciphered bundle's trailer must carry.
std::string_view GetAssetName(std::string_view path) {
    return engine::LastComponent(path);
}

/// A failure of the asset's content is logged; the asset is then none.
Asset* LoadMainAsset(Bundle& bundle, std::string_view path) {
    try {
        return bundle.Load(GetAssetName(path));
    } catch (const Error& failure) {
        Debugger::LogError("{}", failure.what());
        return nullptr;
    }
}

} // namespace

void BundleManager::Init() {
    Debugger::Log("Bundle Manager Init");
    keys_ = EncipheredBundle::Keys::FromSettings(engine::Settings::Current());
    // The platform's set-up reads the key-derivation text first; a boot without it still can.
    if (PlatformPlugin::Current().ReqAlertBytes().empty()) PlatformPlugin::Init();
    // `Decipher` uses these two keys, so they must be derived before the first enciphered bundle
    // is loaded.
    bundleVer_ = PlatformPlugin::GetDllVersion(engine::AsBytes(keys_.card));
    luaVer_ = PlatformPlugin::GetDllVersion(engine::AsBytes(keys_.script));

    const std::string file = BundleUtils::RealPath(engine::Package::kManifestBundle);
    Bundle* bundle = nullptr;
    try {
        bundle = &Bundle::Open(file);
    } catch (const Error& failure) {
        Debugger::LogError("Loading Asset Bundle Error: {}", file);
        throw Error("cannot read the manifest: {}", failure.what());
    }
    auto* manifest = dynamic_cast<engine::Manifest*>(LoadMainAsset(*bundle, engine::Manifest::kAssetName));
    // Closes the bundle but must leave its assets alive, since the manifest is used from here on.
    bundle->Unload(false);
    if (!manifest) throw Error("the manifest bundle {} holds no manifest", file);

    bundleManifest_ = manifest;
    // The earlier manifest and path list stay in place until the new manifest is in hand. Clearing
    // also drops paths added by `AddBundleDependency`.
    bundleDependency_.clear();
    // Presence of the key is what counts; the value is not looked at.
    for (const std::string& name : manifest->BundleNames()) bundleDependency_[Lower(name)] = true;
    CheckForCycles();
}

// Returns a reference, so without a manifest it needs a list that outlives the call. Names come in
// the manifest's own case, and callers lower them before using them as keys.
const std::vector<std::string>& BundleManager::DependenciesOf(std::string_view path) const {
    static const std::vector<std::string> none;
    return bundleManifest_ ? bundleManifest_->DirectDependencies(path) : none;
}

void BundleManager::CheckForCycles() const {
    // Every walk of the graph below recurses, so a cycle is refused here, once, instead of overflowing there.
    enum class Mark { Visiting, Done };
    ByPath<Mark> marks;
    std::vector<std::string> route;
    const auto visit = [&](const auto& self, const std::string& path) -> void {
        // The iterator is used again after the recursion has added more paths, so `ByPath` must
        // keep iterators valid when it grows.
        const auto [mark, fresh] = marks.emplace(path, Mark::Visiting);
        if (!fresh) {
            // A path reached by two routes is walked once. If a needs b and c, and both need d,
            // the second visit to d ends here.
            if (mark->second == Mark::Done) return;
            route.push_back(path);
            // Cuts off the lead-in, so the message holds the cycle alone: for a, b, c and back to
            // b it reads "b -> c -> b".
            const auto start = std::ranges::find(route, path);
            std::string cycle;
            for (auto step = start; step != route.end(); ++step) cycle += (cycle.empty() ? "" : " -> ") + *step;
            throw Error("the manifest's dependencies form a cycle: {}", cycle);
        }
        route.push_back(path);
        for (const std::string& dependency : DependenciesOf(path)) self(self, Lower(dependency));
        route.pop_back();
        mark->second = Mark::Done;
    };
    for (const auto& [path, known] : bundleDependency_) visit(visit, path);
}

Asset* BundleManager::LoadAsset(std::string_view path) {
    return Load(Lower(path), Caller::Outside);
}

// Counts so that one `UnLoadAsset` undoes one load. If a needs b, the first load leaves both at 1
// and a second one leaves both at 2; two releases bring both to 0 and free them.
Asset* BundleManager::Load(const std::string& path, Caller caller) {
    if (isLoadedAsset(path)) {
        RefAssets(path, true);
        return loadedList_[path].asset;
    }
    if (isLoading(path)) {
        // A parent's reference must reach what it depends on, or its release would take another holder's.
        if (caller == Caller::Parent) {
            RefAssets(path, true);
        } else {
            Debugger::LogWarning("LoadAsset {} isloading!!!", path);
        }
        return nullptr;
    }
    // Listing the path first makes a request for it during the load take the branch above instead
    // of loading it again.
    addLoadingAsset(path, {});
    if (!ContainsResource(path)) {
        Debugger::LogError("AssetBundle not exists: {}", path);
        removeLoadingAsset(path);
        return nullptr;
    }
    for (const std::string& dependency : DependenciesOf(path)) Load(Lower(dependency), Caller::Parent);

    if (Bundle* bundle = LoadAssetBundle(path)) loadedList_[path].asset = LoadMainAsset(*bundle, path);
    removeLoadingAsset(path);
    // Not recursive, because loading the dependencies as a parent has counted them already.
    RefAssets(path, false);
    // Looked up afresh, since the callbacks that just ran may have emptied the list.
    const auto record = loadedList_.find(path);
    return record == loadedList_.end() ? nullptr : record->second.asset.Get();
}

// Follows the same counting as `Load`, but counts a request for a path still in progress and
// queues its callback, to be run when the load ends.
void BundleManager::LoadAssetAsync(std::string_view rawPath, CallbackAsset callback) {
    const std::string path = Lower(rawPath);
    if (isLoadedAsset(path)) {
        RefAssets(path, true);
        callback(loadedList_[path].asset);
        return;
    }
    if (isLoading(path)) {
        RefAssets(path, true);
        addLoadingAsset(path, std::move(callback));
        return;
    }
    addLoadingAsset(path, std::move(callback));
    if (!ContainsResource(path)) {
        Debugger::LogError("AssetBundle not exists: {}", path);
        removeLoadingAsset(path);
        return;
    }
    for (const std::string& dependency : DependenciesOf(path)) LoadAssetAsync(dependency);
    StartRoutine(LoadAsync(path));
    RefAssets(path, false);
}

// Takes the path by value, because the routine outlives the caller's string.
Routine BundleManager::LoadAsync(std::string path) {
    LoadAssetBundle(path);
    co_await Wait::Frame();

    auto record = loadedList_.find(path);
    if (record != loadedList_.end() && record->second.bundle) {
        const Bundle::Request request = record->second.bundle->LoadAsync(GetAssetName(path));
        co_await Wait::Until([&] { return request.IsDone(); });
        // The list may have changed during the wait, so the earlier iterator must not be used
        // again.
        record = loadedList_.find(path);
        try {
            if (record != loadedList_.end()) record->second.asset = request.Result();
        } catch (const Error& failure) {
            Debugger::LogError("{}, LoadAssetAsync, {}", path, failure.what());
        }
    }
    // Without a record there is nothing to wait for: the callbacks run now and receive no asset.
    if (!loadedList_.contains(path)) {
        Debugger::LogError("{}, OnLoadFinished, {}", path, "its bundle file could not be read");
        removeLoadingAsset(path);
        co_return;
    }
    StartRoutine(OnLoadFinished(path));
}

Routine BundleManager::OnLoadFinished(std::string path) {
    co_await Wait::Until([&] { return isAssetLoadFinished(path); });
    removeLoadingAsset(path);
}

// Walks the dependencies as well, so callbacks wait until each of them has a record or has given
// up. A path outside the manifest counts as finished, or it would hold up its parents for ever.
bool BundleManager::isAssetLoadFinished(std::string_view path) const {
    if (!ContainsResource(path)) return true;
    // A load that ended without a record (its file could not be read) is as finished as it will get.
    if (!loadedList_.contains(path) && isLoading(path)) return false;
    return std::ranges::all_of(
        DependenciesOf(path), [this](const std::string& dependency) { return isAssetLoadFinished(Lower(dependency)); });
}

Bundle* BundleManager::LoadAssetBundle(const std::string& path) {
    // The recorded bundle may be null, after a failed opening or after `UnloadAssetBundle`; it is
    // not opened again while the record stands.
    if (const auto record = loadedList_.find(path); record != loadedList_.end()) return record->second.bundle;

    const std::string file = BundleUtils::RealPath(path);
    Bundle* bundle = nullptr;
    if (EncipheredBundle::FamilyOf(path) == EncipheredBundle::Family::None) {
        try {
            bundle = &Bundle::Open(file);
        } catch (const Error& failure) {
            Debugger::LogError("{}", failure.what());
        }
    } else {
        std::optional<Bytes> plain = FileUtils::ReadBytes(file);
        if (!plain) {
            Debugger::LogError("cannot read the enciphered bundle {}", path);
            return nullptr;
        }
        // A file of an enciphered family without the marker is opened as it is.
        if (EncipheredBundle::HasMarker(*plain)) {
            plain = Decipher(path, std::move(*plain));
            // Returns without a record, so the next load reads the file again. Empty bytes instead
            // go on to a record with no bundle.
            if (!plain) return nullptr;
        }
        try {
            if (!plain->empty()) bundle = &Bundle::Open(std::move(*plain), file);
        } catch (const Error& failure) {
            Debugger::LogError("{}", failure.what());
        }
    }
    if (!bundle) Debugger::LogError("Loading Asset Bundle Error: {}", file);
    loadedList_[path] = {bundle, nullptr};
    return bundle;
}

// Has three outcomes: the plain bytes, empty bytes when the trailer names another asset, and none
// when the file is too short or cannot be deciphered. `LoadAssetBundle` treats the last two
// differently.
std::optional<Bytes> BundleManager::Decipher(const std::string& path, Bytes bytes) const {
    const std::optional<EncipheredBundle::Parts> parts = EncipheredBundle::Split(bytes, keys_.nameMask);
    if (!parts) {
        Debugger::LogError("the enciphered bundle {} is too short for its trailer", path);
        return std::nullopt;
    }
    if (parts->name != GetAssetName(path)) {
        Debugger::LogError("LoadAssetBundle encrypt incorrect! {}", path);
        return Bytes();
    }
    const Bytes& key = EncipheredBundle::FamilyOf(path) == EncipheredBundle::Family::Script ? luaVer_ : bundleVer_;
    try {
        return PlatformPlugin::BlowfishDecrypt(key, parts->payload, PlatformPlugin::BlowfishMode::CBC);
    } catch (const Error& failure) {
        Debugger::LogError("cannot decipher the bundle {}: {}", path, failure.what());
        return std::nullopt;
    }
}

void BundleManager::addLoadingAsset(const std::string& path, CallbackAsset callback) {
    // Creates the entry even without a callback, as its mere presence marks the path as loading.
    std::vector<CallbackAsset>& waiting = loadingList_[path];
    if (callback) waiting.push_back(std::move(callback));
}

void BundleManager::removeLoadingAsset(const std::string& path) {
    if (!isLoading(path)) return;
    const auto record = loadedList_.find(path);
    const Handle<Asset> asset = record == loadedList_.end() ? nullptr : record->second.asset;
    // A callback may ask for the same path again, which joins this pass; or end everything with `Clear`.
    for (std::size_t i = 0;; ++i) {
        // Finds the list again at each turn and copies the callback out, because a callback may
        // add to the vector, which can move it, or remove the entry altogether. The path stays
        // listed until the last one has run.
        const auto waiting = loadingList_.find(path);
        if (waiting == loadingList_.end() || i >= waiting->second.size()) break;
        const CallbackAsset callback = waiting->second[i];
        engine::Contain([&] { callback(asset.Get()); });
    }
    loadingList_.erase(path);
}

void BundleManager::RefAssets(const std::string& path, bool recursive) {
    if (recursive && ContainsResource(path)) {
        for (const std::string& raw : DependenciesOf(path)) {
            const std::string dependency = Lower(raw);
            // A dependency without a count has no holder to add to and is passed over, as it is in
            // `UnrefAssets`.
            if (assetRef_.contains(dependency)) RefAssets(dependency, true);
        }
    }
    ++assetRef_[path];
}

void BundleManager::UnLoadAsset(std::string_view path) {
    UnrefAssets(Lower(path));
}

// Mirrors a recursive `RefAssets`: dependencies are released first, then the path itself.
void BundleManager::UnrefAssets(const std::string& path) {
    if (ContainsResource(path)) {
        for (const std::string& raw : DependenciesOf(path)) {
            const std::string dependency = Lower(raw);
            if (assetRef_.contains(dependency)) UnrefAssets(dependency);
        }
    }
    const auto count = assetRef_.find(path);
    if (count == assetRef_.end()) return;
    --count->second;
    CheckUnloadAsset(path);
}

void BundleManager::CheckUnloadAsset(const std::string& path) {
    const auto count = assetRef_.find(path);
    // A path that falls to zero while still loading keeps its count and record, so the running
    // load is not undercut; `UnloadUnusedAssets` can collect it later.
    if (count == assetRef_.end() || count->second > 0 || isLoading(path)) return;
    assetRef_.erase(count);
    UnloadAsset(path);
}

void BundleManager::UnloadUnusedAssets() {
    // The names are copied because `CheckUnloadAsset` erases from the map that is being walked.
    std::vector<std::string> counted;
    for (const auto& [path, count] : assetRef_) counted.push_back(path);
    for (const std::string& path : counted) CheckUnloadAsset(path);
}

// Closes the bundle but keeps the record and its asset, and leaves the counts alone. The asset is
// still served from the record until its last holder lets go.
void BundleManager::UnloadAssetBundle(std::string_view rawPath) {
    const auto record = loadedList_.find(Lower(rawPath));
    if (record == loadedList_.end() || !record->second.bundle) return;
    record->second.bundle->Unload(false);
    record->second.bundle = nullptr;
}

void BundleManager::UnloadAsset(const std::string& path) {
    const auto record = loadedList_.find(path);
    if (record == loadedList_.end()) return;
    UnloadBundleAsset(record->second);
    loadedList_.erase(record);
}

void BundleManager::UnloadBundleAsset(BundleAsset& record) {
    // An open bundle is unloaded together with its assets. After `UnloadAssetBundle` there is no
    // bundle left to do that, so the asset is destroyed by itself.
    if (record.bundle) {
        record.bundle->Unload(true);
        record.bundle = nullptr;
    } else if (record.asset) {
        record.asset->DestroyNow();
        record.asset = nullptr;
    }
}

Bundle* BundleManager::GetAssetBundle(std::string_view path) {
    const auto record = loadedList_.find(Lower(path));
    return record == loadedList_.end() ? nullptr : record->second.bundle.Get();
}

// Takes no reference, so the result lasts only as long as somebody else holds the path.
Asset* BundleManager::GetAsset(std::string_view path) {
    const auto record = loadedList_.find(Lower(path));
    return record == loadedList_.end() ? nullptr : record->second.asset.Get();
}

// A record alone is not enough, as it appears before the load has ended. The path is used as
// given, so callers lower it first.
bool BundleManager::isLoadedAsset(std::string_view path) const {
    return loadedList_.contains(path) && !loadingList_.contains(path);
}

bool BundleManager::isLoading(std::string_view path) const {
    return loadingList_.contains(Lower(path));
}

void BundleManager::printLoadedAssetBundle() const {
    std::string paths;
    int count = 0;
    for (const auto& [path, record] : loadedList_) {
        if (!record.bundle) continue;
        ++count;
        paths += path + "\n";
    }
    Debugger::Log("---------- LoadedAssetBundle count:{}\n{}", count, paths);
}

bool BundleManager::ContainsResource(std::string_view path) const {
    return bundleDependency_.contains(Lower(path));
}

// Lets a path that the manifest does not list pass the check in `Load` and `LoadAssetAsync`, until
// the next `Init`.
void BundleManager::AddBundleDependency(std::string_view path) {
    bundleDependency_[Lower(path)] = true;
}

void BundleManager::RemoveBundleDependency(std::string_view path) {
    if (const auto found = bundleDependency_.find(Lower(path)); found != bundleDependency_.end()) {
        bundleDependency_.erase(found);
    }
}

void BundleManager::Clear() {
    // Routines stop first, so none of them resumes on the emptied lists. Waiting callbacks are
    // dropped without being called, while the manifest and the known paths stay, so loading can
    // start again without `Init`.
    StopAllRoutines();
    loadingList_.clear();
    assetRef_.clear();
    for (auto& [path, record] : loadedList_) UnloadBundleAsset(record);
    loadedList_.clear();
}

} // namespace tarsk
