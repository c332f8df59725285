/*
 * Draws a sprite as a quad that is rebuilt on every draw, so changes to the sprite, the colour or
 * the flip take effect without any notice.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"

namespace tarsk::engine {

void SpriteRenderer::DrawWith(const Material& material) {
    if (!sprite || !sprite->texture) return;
    const Vector2 whole = sprite->texture->Size();
    const Rect pixels = sprite->rect.Size() == Vector2(0) ? Rect::Between({}, whole) : sprite->rect;
    // A negative width mirrors the quad about the pivot: 200 pixels at 100 per unit with a pivot
    // of 0.25 run from 0.5 to -1.5 instead of from -0.5 to 1.5.
    const Vector2 size = pixels.Size() / sprite->pixelsPerUnit * Vector2(flipX ? -1 : 1, 1);

    if (!quad_) quad_ = MakeAsset<Mesh>();
    quad_->EditVertices().clear();
    AppendQuad(quad_->EditVertices(), Rect::Between(-sprite->pivot * size, (1.0f - sprite->pivot) * size),
               Rect::Between(pixels.Min() / whole, pixels.Max() / whole), color.Packed());
    Graphics::Current().Draw(*quad_, material, GetTransform().LocalToWorld(), sprite->texture);
}

} // namespace tarsk::engine
