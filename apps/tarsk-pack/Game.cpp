/*
 * Looks up files and settings across a stack of game folders in which the last one wins. FilesIn
 * and MergedSettings go from first to last and lay each folder over the result so far, while Find
 * goes backwards and stops at the first hit.
 */
#include "apps/tarsk-pack/Game.h"

#include "engine/assets/Package.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk::pack {

using namespace engine;

Game::Files Game::FilesIn(std::string_view folder) const {
    Files files;
    for (const Path& layer : layers_) {
        Files own;
        for (const std::string& path : FilesUnder(layer / folder)) {
            if (Contains("/" + path, "/.")) continue;
            const auto [entry, added] = own.emplace(Lower(path), File{path, layer / folder / path});
            if (!added) throw Error("{}: its name differs from {} in case alone", entry->second.source.string(), path);
        }
        // merge moves over only the keys that own lacks, so this layer's file stays where both
        // have one.
        own.merge(files);
        files = std::move(own);
    }
    return files;
}

std::optional<Path> Game::Find(std::string_view path) const {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        if (std::filesystem::is_regular_file(*layer / path)) return *layer / path;
    }
    return std::nullopt;
}

Json Game::MergedSettings() const {
    Json merged = Json::object();
    for (const Path& layer : layers_) merged.merge_patch(Settings::Read(layer / Package::kSettingsFile));
    return merged;
}

} // namespace tarsk::pack
