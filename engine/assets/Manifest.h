#pragma once

#include "engine/assets/AssetKind.h"

#include <map>

namespace tarsk::engine {

/// The names of a game's bundles and what each depends on directly. Stored as a JSON object of lists.
class Manifest final : public Asset {
public:
    using Dependencies = std::map<std::string, std::vector<std::string>, std::less<>>;

    /// Its name inside the manifest bundle.
    static constexpr std::string_view kAssetName = "bundles.manifest";

    explicit Manifest(Dependencies dependencies) : dependencies_(std::move(dependencies)) {}

    static Handle<Asset> Load(const Source& source);
    static std::string ToJson(const Dependencies& dependencies);

    std::vector<std::string> BundleNames() const;
    /// Empty for an unknown name.
    const std::vector<std::string>& DirectDependencies(std::string_view bundleName) const;

    static void Describe(auto& type) {
        type.Class("Engine.Manifest", Extends<Asset>);
        type.Method("GetBundleNames", &Manifest::BundleNames);
        type.Method("GetDirectDependencies", &Manifest::DirectDependencies);
    }

private:
    Dependencies dependencies_;
};

} // namespace tarsk::engine
