#pragma once

#include "engine/render/Texture.h"

namespace tarsk::engine {

/// A rectangle of a texture, as a picture for a `SpriteRenderer`.
class Sprite final : public Asset {
public:
    static Handle<Sprite> Create(Texture& texture, const Rect& rect, Vector2 pivot) {
        Handle<Sprite> sprite = MakeAsset<Sprite>();
        sprite->texture = &texture;
        sprite->rect = rect;
        sprite->pivot = pivot;
        return sprite;
    }

    Handle<Texture> texture;
    /// In pixels. An empty one stands for the whole texture.
    Rect rect;
    /// Where the object's origin lies, from (0, 0) at the lower left to (1, 1).
    Vector2 pivot{0.5f};
    float pixelsPerUnit = 100;

    static void Describe(auto& type) {
        type.Class("Engine.Sprite", Extends<Asset>);
        type.StaticMethod("Create", &Sprite::Create);
        type.Field("texture", &Sprite::texture);
        type.Field("rect", &Sprite::rect);
        type.Field("pivot", &Sprite::pivot);
        type.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
    }
};

} // namespace tarsk::engine
