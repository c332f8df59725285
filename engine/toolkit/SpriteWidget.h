#pragma once

#include "engine/toolkit/Atlas.h"
#include "engine/toolkit/BasicSprite.h"

namespace tarsk::toolkit {

/// A picture from an atlas, by name. Sprites of one atlas share a draw call wherever their depths let them.
class SpriteWidget final : public BasicSprite {
public:
    Atlas* GetAtlas() const { return atlas_; }
    void SetAtlas(Atlas* atlas);
    const std::string& SpriteName() const { return spriteName_; }
    /// A name that the atlas lacks draws nothing.
    void SetSpriteName(std::string name);
    /// The atlas's entry for the name, or none.
    const AtlasSprite* GetAtlasSprite() const;

    /// Sizes the widget to the picture's pixels.
    void MakePixelPerfect();

    engine::Texture* MainTexture() const override { return atlas_ ? atlas_->texture.Get() : nullptr; }

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Toolkit.SpriteWidget", engine::Extends<BasicSprite>);
        type.Property("atlas", &SpriteWidget::GetAtlas, &SpriteWidget::SetAtlas, ForBoth);
        type.Property("spriteName", &SpriteWidget::SpriteName, &SpriteWidget::SetSpriteName, ForBoth);
        type.Method("MakePixelPerfect", &SpriteWidget::MakePixelPerfect);
    }

protected:
    std::optional<engine::Rect> OuterUv() const override;
    engine::Vector4 BorderPixels() const override;
    engine::Vector2 TextureSize() const override;
    float PixelSize() const override { return atlas_ ? atlas_->pixelSize : 1; }

private:
    engine::Handle<Atlas> atlas_;
    std::string spriteName_;
};

} // namespace tarsk::toolkit
