/*
 * Looks up an atlas's sprites by exact name and lists the names, which come out sorted because the
 * map keeps its keys in order.
 */
#include "engine/toolkit/Atlas.h"

namespace tarsk::toolkit {

const AtlasSprite* Atlas::Find(std::string_view name) const {
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
}

std::vector<std::string> Atlas::SpriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites.size());
    for (const auto& entry : sprites) names.push_back(entry.first);
    return names;
}

} // namespace tarsk::toolkit
