#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"

#include <map>

namespace tarsk::pack {

/// Game folders laid over one another: a later file replaces an earlier one of the same path.
class Game {
public:
    struct File {
        /// As the game writes it, below the folder that was asked for.
        std::string path;
        engine::Path source;
    };
    /// By lower-case path.
    using Files = std::map<std::string, File, std::less<>>;

    explicit Game(std::vector<engine::Path> layers) : layers_(std::move(layers)) {}

    /// Hidden files are left out. Throws `Error` for two files of one game whose paths differ in case alone.
    Files FilesIn(std::string_view folder) const;
    std::optional<engine::Path> Find(std::string_view path) const;
    /// The games' settings merged key by key, in nested objects too.
    engine::Json MergedSettings() const;

private:
    std::vector<engine::Path> layers_;
};

} // namespace tarsk::pack
