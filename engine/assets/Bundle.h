#pragma once

#include "engine/assets/AssetKind.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Files.h"

#include <future>

namespace tarsk::engine {

/// An open bundle: named assets, each made when it is first asked for and then held until the bundle is unloaded.
/// A bundle stays open until `Unload`. Names are compared without regard to case.
///
/// An asset refers to another by its path: an entry of the same bundle, or else the main asset of the open bundle
/// of that name. So a bundle's dependencies are opened before its assets are loaded.
class Bundle final : public Object {
public:
    /// A load that goes on across frames. Await it with `Wait::Until([&] { return request.IsDone(); })`.
    class Request {
    public:
        /// Never in the frame of the request; with fixed steps always in the next, so that runs repeat.
        bool IsDone() const;
        /// As `Bundle::Load`; none once the bundle is unloaded.
        Asset* Result() const { return bundle_ ? bundle_->Load(name_) : nullptr; }

    private:
        friend class Bundle;

        Handle<Bundle> bundle_;
        std::string name_;
        std::int64_t frame_ = 0;
        std::shared_future<AssetKind::Build> decoded_;
    };

    /// These throw an `Error` that names the file, or `origin`, and the reason. A file is mapped rather than read: its
    /// assets are read when they are loaded.
    static Bundle& Open(const Path& file);
    static Bundle& Open(Bytes bytes, std::string_view origin);

    /// A bundle file opened and checked, and each of its assets decoded, on whichever thread made it: the slow half of
    /// opening a bundle whose assets are all wanted soon. A decoding that failed fails the asset's load.
    struct Prepared {
        std::shared_ptr<const BundleFile> file;
        std::vector<std::shared_future<AssetKind::Build>> decoded;
    };
    /// Any thread. Throws as `Open`.
    static Prepared Prepare(const Path& file);
    /// The other half.
    static Bundle& Open(Prepared prepared);

    const std::string& Name() const override { return name_; }
    void SetName(std::string /*name*/) override { throw Error("a bundle cannot be renamed"); }

    std::vector<std::string> AssetNames() const;
    /// None when there is no such asset. The name may also lack its extension, or be that of a part of an asset that
    /// is loaded. Throws an `Error` that names the asset and the reason when its content is bad.
    Asset* Load(std::string_view name);
    /// Decodes on a worker thread.
    Request LoadAsync(std::string_view name);
    std::vector<Asset*> LoadAll();

    template <class T>
    T* LoadAs(std::string_view name) {
        return dynamic_cast<T*>(Load(name));
    }

    /// Closes the bundle at once. Its assets are destroyed with it, or else live for as long as they are held.
    void Unload(bool destroyAssets);

    static void Describe(auto& type) {
        type.Class("Engine.Bundle", Extends<Object>);
        type.Method("GetAssetNames", &Bundle::AssetNames);
        type.Method("LoadAsset", &Bundle::Load);
        type.Method("LoadAllAssets", &Bundle::LoadAll);
        type.Method("Unload", &Bundle::Unload);
    }

private:
    struct Slot {
        const BundleFile::Entry* entry;
        std::string key;
        Handle<Asset> asset;
        std::shared_future<AssetKind::Build> decoded;
        bool building = false;
    };

    explicit Bundle(std::shared_ptr<const BundleFile> file);
    static Bundle& Adopt(std::shared_ptr<const BundleFile> file);

    Slot* FindSlot(std::string_view name);
    Asset& Build(Slot& slot);
    Object& Resolve(std::string_view reference);
    void Retire() override;

    /// Shared with the worker threads that are decoding from it.
    std::shared_ptr<const BundleFile> file_;
    std::string name_;
    std::vector<Slot> slots_;
};

/// Follows a reference of the form "path" or "path#part", given how to find the asset of a path.
Object& ResolveReference(std::string_view reference, const std::function<Asset*(std::string_view path)>& find);

} // namespace tarsk::engine
