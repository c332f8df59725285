/*
 * Keeps the table that leads from a file extension to the decoder for such files, with text for
 * whatever the table lacks.
 */
#include "engine/assets/AssetKind.h"

#include "engine/assets/TextAsset.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk::engine {
namespace {

std::map<std::string, AssetKind::Decode, std::less<>>& Kinds() {
    static std::map<std::string, AssetKind::Decode, std::less<>> kinds;
    return kinds;
}

} // namespace

AssetKind::Decode AssetKind::FromJson(std::function<Handle<Asset>(const Source&)> load) {
    return [load = std::move(load)](ByteView content) -> Build {
        // Parsing belongs to the first stage. The document is shared because a std::function must
        // be copyable, and it lives on until the asset is built.
        return [load, document = std::make_shared<const Json>(ParseJson(AsText(content)))](
                   const Source::Resolver& resolver) { return load(Source(*document, resolver)); };
    };
}

void AssetKind::Register(std::string_view extension, Decode decode) {
    // The first decoder registered for an extension stays; a repeat changes nothing.
    Kinds().emplace(extension, std::move(decode));
}

const AssetKind::Decode& AssetKind::For(std::string_view fileName) {
    static const Decode text = FromDecoded<TextAsset>([](ByteView content) { return ToBytes(content); });
    // "Hero.PREFAB" looks up ".prefab". Without a dot, rfind's npos is cut to the name's length,
    // which leaves an empty extension.
    const auto found = Kinds().find(Lower(fileName.substr(std::min(fileName.rfind('.'), fileName.size()))));
    return found == Kinds().end() ? text : found->second;
}

} // namespace tarsk::engine
