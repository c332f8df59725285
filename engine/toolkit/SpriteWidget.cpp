/*
 * Turns an atlas and a sprite name into the texture coordinates, border and sizes that the base
 * sprite asks for. The entry is looked up by name on each call and not kept here.
 */
#include "engine/toolkit/SpriteWidget.h"

namespace tarsk::toolkit {

using namespace engine;

void SpriteWidget::SetAtlas(Atlas* atlas) {
    Assign(atlas_, atlas);
}

void SpriteWidget::SetSpriteName(std::string name) {
    Assign(spriteName_, std::move(name));
}

const AtlasSprite* SpriteWidget::GetAtlasSprite() const {
    return atlas_ ? atlas_->Find(spriteName_) : nullptr;
}

void SpriteWidget::MakePixelPerfect() {
    if (const AtlasSprite* sprite = GetAtlasSprite()) {
        // A sprite 40 pixels wide at a pixel size of 0.5 makes the widget 20 wide.
        SetDimensions(RoundToInt(sprite->rect.width * PixelSize()), RoundToInt(sprite->rect.height * PixelSize()));
    }
}

std::optional<Rect> SpriteWidget::OuterUv() const {
    const AtlasSprite* sprite = GetAtlasSprite();
    if (!sprite || !atlas_->texture) return std::nullopt;
    const Vector2 size = TextureSize();
    // Pixels 64 to 128 of a 256-pixel texture become 0.25 to 0.5.
    return Rect::Between(sprite->rect.Min() / size, sprite->rect.Max() / size);
}

Vector4 SpriteWidget::BorderPixels() const {
    const AtlasSprite* sprite = GetAtlasSprite();
    return sprite ? sprite->border : Vector4(0);
}

Vector2 SpriteWidget::TextureSize() const {
    // One rather than zero, so that dividing by the size stays finite.
    return atlas_ && atlas_->texture ? atlas_->texture->Size() : Vector2(1);
}

} // namespace tarsk::toolkit
