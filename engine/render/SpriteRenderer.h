#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace tarsk::engine {

/// Draws a sprite, whose texture takes the place of the material's main one.
class SpriteRenderer final : public Renderer {
public:
    Handle<Sprite> sprite;
    Color color;
    bool flipX = false;

    static void Describe(auto& type) {
        type.Class("Engine.SpriteRenderer", Extends<Renderer>);
        type.Field("sprite", &SpriteRenderer::sprite);
        type.Field("color", &SpriteRenderer::color);
        type.Field("flipX", &SpriteRenderer::flipX);
    }

private:
    void DrawWith(const Material& material) override;

    Handle<Mesh> quad_;
};

} // namespace tarsk::engine
