/*
 * Reads and writes the map of bundle dependencies as JSON and answers lookups in it.
 */
#include "engine/assets/Manifest.h"

#include "engine/scene/Codec.h"

#include <nlohmann/json.hpp>

namespace tarsk::engine {

Handle<Asset> Manifest::Load(const Source& source) {
    return MakeAsset<Manifest>(engine::Load<Dependencies>(source));
}

std::string Manifest::ToJson(const Dependencies& dependencies) {
    return JsonText(Json(dependencies));
}

std::vector<std::string> Manifest::BundleNames() const {
    // The map is ordered, so the names come out sorted.
    std::vector<std::string> names;
    names.reserve(dependencies_.size());
    for (const auto& [name, direct] : dependencies_) names.push_back(name);
    return names;
}

const std::vector<std::string>& Manifest::DirectDependencies(std::string_view bundleName) const {
    // Static, so that the reference returned for an unknown name stays valid after the call.
    static const std::vector<std::string> none;
    const auto found = dependencies_.find(bundleName);
    return found == dependencies_.end() ? none : found->second;
}

} // namespace tarsk::engine
