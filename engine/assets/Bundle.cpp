/*
 * Opens bundles from disk or memory and turns their entries into assets when these are asked for.
 * A slot stands for one entry and holds its lower-case name, a decoded result if there is one, and
 * the asset once built. Load finds the slot and Build fills it; Prepare and LoadAsync run the slow
 * decoding ahead of that. While an asset is built, its references come back through Resolve, which
 * may load further assets from this bundle or from another open one.
 */
#include "engine/assets/Bundle.h"

#include "engine/base/MappedFile.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/base/Workers.h"
#include "engine/scene/Clock.h"

#include <algorithm>

namespace tarsk::engine {
namespace {

struct OpenBundles : Shared<OpenBundles> {
    std::vector<Bundle*> oldestFirst;
};

// Serves mapped files and bytes in memory alike, and adds the bundle's origin to the error.
template <class Storage>
std::shared_ptr<const BundleFile> Checked(Storage storage, std::string_view origin) try {
    return std::make_shared<const BundleFile>(std::move(storage));
} catch (const Error& failure) {
    throw Error("cannot open the bundle {}: {}", origin, failure.what());
}

} // namespace

// Splits at the first '#': "hero.prefab#body" finds the asset "hero.prefab" and then its part
// "body". Without a '#' the whole text is the path and the asset itself is the answer.
Object& ResolveReference(std::string_view reference, const std::function<Asset*(std::string_view path)>& find) {
    const std::size_t hash = reference.find('#');
    Asset* asset = find(reference.substr(0, hash));
    if (!asset) throw Error("there is no asset \"{}\"", reference.substr(0, hash));
    if (hash == std::string_view::npos) return *asset;
    Object* part = asset->Part(reference.substr(hash + 1));
    if (!part) throw Error("there is no part \"{}\"", reference);
    return *part;
}

bool Bundle::Request::IsDone() const {
    const Clock& clock = Clock::Current();
    // Not done in the frame of the request, even when the asset is already there. With a fixed
    // step it is done one frame later whatever the worker has managed, so that runs repeat
    // exactly; Build then waits for the rest.
    if (clock.FrameCount() == frame_) return false;
    return clock.IsFixedStep() || !decoded_.valid() ||
           decoded_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Bundle::Bundle(std::shared_ptr<const BundleFile> file) : file_(std::move(file)), name_(Lower(file_->Name())) {
    // Slots point into the file's entries, so file_ must outlive them. They keep the file's order,
    // by which Open matches prepared results to slots.
    for (const BundleFile::Entry& entry : file_->Entries()) slots_.push_back({&entry, Lower(entry.name)});
    OpenBundles::Current().oldestFirst.push_back(this);
}

Bundle& Bundle::Adopt(std::shared_ptr<const BundleFile> file) {
    return ObjectStore::Current().Adopt(std::unique_ptr<Bundle>(new Bundle(std::move(file))));
}

Bundle& Bundle::Open(const Path& file) {
    return Adopt(Checked(std::make_unique<const MappedFile>(file), file.string()));
}

Bundle& Bundle::Open(Bytes bytes, std::string_view origin) {
    return Adopt(Checked(std::move(bytes), origin));
}

// Decodes the entries without making a Bundle or an asset, which is left to the Open that takes
// the result.
Bundle::Prepared Bundle::Prepare(const Path& file) {
    Prepared prepared{Checked(std::make_unique<const MappedFile>(file), file.string()), {}};
    for (const BundleFile::Entry& entry : prepared.file->Entries()) {
        std::promise<AssetKind::Build> decoded;
        try {
            decoded.set_value(AssetKind::For(entry.name)({entry.content, prepared.file, prepared.file->Mapping()}));
        } catch (...) {
            // A bad entry does not spoil the bundle: its error waits in the future and is thrown
            // when that asset is built.
            decoded.set_exception(std::current_exception());
        }
        prepared.decoded.push_back(decoded.get_future().share());
    }
    // Decoding has read what it needs from the mapping; an asset that looks at its bytes again reads them anew.
    if (const MappedFile* mapping = prepared.file->Mapping()) mapping->Release(mapping->Bytes());
    return prepared;
}

Bundle& Bundle::Open(Prepared prepared) {
    Bundle& bundle = Adopt(std::move(prepared.file));
    for (std::size_t i = 0; i < bundle.slots_.size() && i < prepared.decoded.size(); ++i) {
        bundle.slots_[i].decoded = std::move(prepared.decoded[i]);
    }
    return bundle;
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    names.reserve(slots_.size());
    for (const Slot& slot : slots_) names.push_back(slot.entry->name);
    return names;
}

Bundle::Slot* Bundle::FindSlot(std::string_view name) {
    const std::string key = Lower(name);
    auto found = std::ranges::find(slots_, key, &Slot::key);
    if (found == slots_.end()) {
        // The second pass ignores extensions, so "Hero" finds "hero.prefab". A full name wins over
        // this, and among several matches the first in the file is taken.
        found = std::ranges::find(
            slots_, key, [](const Slot& slot) { return std::string_view(slot.key).substr(0, slot.key.rfind('.')); });
    }
    return found == slots_.end() ? nullptr : &*found;
}

Asset* Bundle::Load(std::string_view name) {
    if (Slot* slot = FindSlot(name)) return slot->asset ? slot->asset.Get() : &Build(*slot);
    // A name that fits no entry may be that of a part, but just assets that are already loaded are
    // searched; nothing is loaded for it.
    for (const Slot& slot : slots_) {
        auto* part = slot.asset && !name.empty() ? dynamic_cast<Asset*>(slot.asset->Part(name)) : nullptr;
        if (part) return part;
    }
    return nullptr;
}

Asset& Bundle::Build(Slot& slot) try {
    // If A refers to B and B to A, the second Build of A arrives here while the first is still
    // running. The check precedes the ScopeExit, so this failure leaves the outer call's flag
    // alone.
    if (slot.building) throw Error("it refers to itself");
    slot.building = true;
    const ScopeExit done([&] { slot.building = false; });

    // Taken out of the slot because a Build is called once. After a failure the next attempt
    // decodes afresh.
    const auto decoded = std::exchange(slot.decoded, {});
    const Source::Resolver resolver = std::bind_front(&Bundle::Resolve, this);
    // get() waits for a worker that is still decoding and rethrows its error.
    slot.asset = decoded.valid() ? decoded.get()(resolver)
                                 : AssetKind::For(slot.key)({slot.entry->content, file_, file_->Mapping()})(resolver);
    // An asset without a name is called after its file: "ui/Hero.prefab" gives "Hero".
    if (slot.asset->Name().empty()) slot.asset->SetName(Path(slot.entry->name).stem().string());
    return *slot.asset;
} catch (const Error& failure) {
    throw Error("cannot load {} from the bundle {}: {}", slot.entry->name, name_, failure.what());
}

Bundle::Request Bundle::LoadAsync(std::string_view name) {
    Request request;
    request.bundle_ = this;
    request.name_ = name;
    request.frame_ = Clock::Current().FrameCount();
    Slot* slot = FindSlot(name);
    // A request without a future has nothing to wait for: the asset is loaded or does not exist.
    if (!slot || slot->asset) return request;

    // A further request for the same entry shares the decoding that is under way or finished.
    if (!slot->decoded.valid()) {
        // A packaged_task cannot be copied, so the worker's function shares it. Holding the file
        // keeps the entry and its bytes valid even if the bundle is unloaded meanwhile.
        const auto task = std::make_shared<std::packaged_task<AssetKind::Build()>>([file = file_, entry = slot->entry] {
            return AssetKind::For(entry->name)({entry->content, file, file->Mapping()});
        });
        slot->decoded = task->get_future();
        Workers::Current().Run([task] { (*task)(); });
    }
    request.decoded_ = slot->decoded;
    return request;
}

std::vector<Asset*> Bundle::LoadAll() {
    std::vector<Asset*> assets;
    assets.reserve(slots_.size());
    for (const Slot& slot : slots_) assets.push_back(Load(slot.key));
    return assets;
}

Object& Bundle::Resolve(std::string_view reference) {
    return ResolveReference(reference, [&](std::string_view path) -> Asset* {
        const std::string key = Lower(path);
        // Here the full name must match, extension included, unlike in Load.
        if (std::ranges::count(slots_, key, &Slot::key) > 0) return Load(key);
        const std::vector<Bundle*>& open = OpenBundles::Current().oldestFirst;
        // Otherwise the whole path is taken as the name of an open bundle, the newest first:
        // "ui/shop" asks the bundle "ui/shop" for its asset "shop".
        const auto found = std::find_if(open.rbegin(), open.rend(), [&](Bundle* other) { return other->name_ == key; });
        return found == open.rend() ? nullptr : (*found)->Load(LastComponent(key));
    });
}

// With false, the loaded assets are left alone and the bundle itself is destroyed.
void Bundle::Unload(bool destroyAssets) {
    for (const Slot& slot : slots_) {
        if (destroyAssets && slot.asset) slot.asset->DestroyNow();
    }
    DestroyNow();
}

void Bundle::Retire() {
    // The slots go first, since they point into the file. Others that share the file keep it open.
    slots_.clear();
    file_.reset();
    if (OpenBundles* open = OpenBundles::TryCurrent()) std::erase(open->oldestFirst, this);
}

} // namespace tarsk::engine
