/*
 * Loads a file with the reader for its kind, which calls back into Load for each reference, so
 * referenced files are loaded depth first and each result is kept for later calls.
 */
#include "apps/tarsk-pack/AssetChecker.h"

#include "engine/assets/Bundle.h"
#include "engine/base/Text.h"

namespace tarsk::pack {

using namespace engine;

const AssetChecker::Loaded& AssetChecker::Load(const std::string& key) {
    const Game::File& file = files_.at(key);
    const auto [entry, isNew] = loaded_.try_emplace(key);
    Loaded& loaded = entry->second;
    // An entry without an asset is still being loaded further up the call chain: a refers to b,
    // and b to a again.
    if (!isNew && !loaded.asset) throw Error("the references lead back to {}", file.path);
    if (!isNew) return loaded;

    const Source::Resolver resolver = [&](std::string_view reference) -> Object& {
        return ResolveReference(reference, [&](std::string_view path) -> Asset* {
            if (!files_.contains(Lower(path))) return nullptr;
            loaded.references.insert(Lower(path));
            return Load(Lower(path)).asset;
        });
    };
    try {
        loaded.asset = AssetKind::For(key)(ReadFile(file.source))(resolver);
    } catch (const Error& failure) {
        throw Error("{}: {}", file.source.string(), failure.what());
    }
    return loaded;
}

} // namespace tarsk::pack
