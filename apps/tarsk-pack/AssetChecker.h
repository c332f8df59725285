#pragma once

#include "apps/tarsk-pack/Game.h"
#include "engine/scene/Asset.h"

#include <set>

namespace tarsk::pack {

/// Loads a game's files with the client's own readers, so that what is packed is known to load, and learns on the way
/// which files each refers to.
class AssetChecker {
public:
    /// The files may refer to one another only.
    explicit AssetChecker(Game::Files files) : files_(std::move(files)) {}

    /// The lower-case paths that a file refers to directly. Throws an `Error` that names the file and the place.
    const std::set<std::string>& Check(const std::string& lowerCasePath) { return Load(lowerCasePath).references; }

private:
    struct Loaded {
        engine::Handle<engine::Asset> asset;
        std::set<std::string> references;
    };

    const Loaded& Load(const std::string& key);

    Game::Files files_;
    std::map<std::string, Loaded> loaded_;
};

} // namespace tarsk::pack
