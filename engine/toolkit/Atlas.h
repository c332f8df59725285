#pragma once

#include "engine/render/Texture.h"

#include <map>

namespace tarsk::toolkit {

/// One picture in an atlas.
struct AtlasSprite {
    /// In pixels of the atlas texture, from its lower left.
    engine::Rect rect;
    /// The edges that a sliced sprite keeps unstretched, in pixels: left, bottom, right, top.
    engine::Vector4 border{0};

    bool operator==(const AtlasSprite&) const = default;

    static void Describe(auto& type) {
        type.Class("Toolkit.AtlasSprite");
        type.Field("rect", &AtlasSprite::rect, engine::ForBoth);
        type.Field("border", &AtlasSprite::border, engine::ForBoth);
    }
};

/// Many small pictures in one texture, so that the widgets that show them share a draw call. An ".atlas" file is
/// `{"texture": "ui.png", "sprites": {"button": {"rect": [0, 0, 64, 32], "border": [8, 8, 8, 8]}}}`.
class Atlas final : public engine::Asset {
public:
    /// None for a name that it lacks.
    const AtlasSprite* Find(std::string_view name) const;
    std::vector<std::string> SpriteNames() const;

    engine::Handle<engine::Texture> texture;
    std::map<std::string, AtlasSprite, std::less<>> sprites;
    /// How big a pixel of the atlas is on the screen, for pixel-perfect sizes.
    float pixelSize = 1;

    static void Describe(auto& type) {
        type.Class("Toolkit.Atlas", engine::Extends<engine::Asset>);
        type.Field("texture", &Atlas::texture);
        type.Field("sprites", &Atlas::sprites);
        type.Field("pixelSize", &Atlas::pixelSize);
        type.Method("GetListOfSprites", &Atlas::SpriteNames);
        type.Method("GetSprite", [](Atlas& self, std::string_view name) {
            const AtlasSprite* sprite = self.Find(name);
            return sprite ? std::optional(*sprite) : std::nullopt;
        });
    }
};

} // namespace tarsk::toolkit
