#pragma once

#include "engine/base/Bytes.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Source.h"
#include "engine/scene/TypeInfo.h"

#include <memory>

namespace tarsk::engine {

class MappedFile;

/// How the bytes of a file become an asset, in two stages. Both throw `Error` with the reason for bad input.
struct AssetKind {
    /// The second stage, on the main thread: makes the asset and follows its references. It is called once.
    using Build = std::function<Handle<Asset>(const Source::Resolver& resolver)>;
    /// A file's bytes, and what keeps them alive: a kind that holds on to its bytes, as a font does, shares `keeper`
    /// rather than copying them. Bytes without a keeper last only for the call.
    struct Content {
        Content(ByteView bytes, std::shared_ptr<const void> keeper = {}, const MappedFile* mapped = nullptr)
            : bytes(bytes), keeper(std::move(keeper)), mapped(mapped) {}
        Content(const Bytes& bytes) : bytes(bytes) {}
        Content(const std::uint8_t* data, std::size_t size) : bytes(data, size) {}
        operator ByteView() const { return bytes; }

        ByteView bytes;
        std::shared_ptr<const void> keeper;
        /// The file that the bytes are mapped from, if they are, kept alive by `keeper`: a kind that reads a little
        /// of large content at a time can read through it instead of touching the mapping.
        const MappedFile* mapped = nullptr;
    };
    /// The first stage, on any thread: the slow work on plain data. What it returns holds no `Handle`.
    using Decode = std::function<Build(const Content& content)>;

    /// For an asset that refers to no other: `T` is constructed from what `decode` makes of the content.
    template <std::derived_from<Asset> T>
    static Decode FromDecoded(auto decode) {
        return [decode](const Content& content) -> Build {
            return [decoded = decode(content)](const Source::Resolver&) mutable -> Handle<Asset> {
                return MakeAsset<T>(std::move(decoded));
            };
        };
    }

    /// For a file that is JSON. `load` makes the asset from the document.
    static Decode FromJson(std::function<Handle<Asset>(const Source&)> load);

    /// For a JSON object that holds the described members of `T`.
    template <std::derived_from<Asset> T>
    static Decode FromDescription() {
        return FromJson([](const Source& source) -> Handle<Asset> {
            const Handle<T> asset = MakeAsset<T>();
            LoadMembers(*asset, source);
            return asset;
        });
    }

    /// `extension` is lower case and has its dot. Kinds are registered before an application starts.
    static void Register(std::string_view extension, Decode decode);
    /// The kind of a file, by its name. What has no other kind is a `TextAsset`.
    static const Decode& For(std::string_view fileName);
};

} // namespace tarsk::engine
