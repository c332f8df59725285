/*
 * Draws from a texture set on the widget itself or, for sizing, from its material's texture when
 * it has none. Every setter goes through the inherited Assign, and the UV rectangle is handed on
 * as it was set.
 */
#include "engine/toolkit/TextureWidget.h"

#include "engine/render/Material.h"

namespace tarsk::toolkit {

using namespace engine;

void TextureWidget::SetMainTexture(Texture* texture) {
    Assign(texture_, Handle(texture));
}

void TextureWidget::SetMaterial(Material* material) {
    Assign(material_, Handle(material));
}

void TextureWidget::SetShader(Shader* shader) {
    Assign(shader_, Handle(shader));
}

void TextureWidget::SetUvRect(const Rect& rect) {
    Assign(uvRect_, rect);
}

void TextureWidget::SetBorder(const Vector4& border) {
    Assign(border_, border);
}

void TextureWidget::MakePixelPerfect() {
    // The widget's own texture wins over the material's.
    const Texture* texture = MainTexture() ? MainTexture() : material_ ? material_->MainTexture() : nullptr;
    // Only the shown part counts: a UV width of 0.5 on a 256-pixel texture gives 128. Without a
    // texture the dimensions stay as they are.
    if (texture)
        SetDimensions(RoundToInt(texture->Width() * uvRect_.width), RoundToInt(texture->Height() * uvRect_.height));
}

std::optional<Rect> TextureWidget::OuterUv() const {
    return uvRect_;
}

Vector2 TextureWidget::TextureSize() const {
    const Texture* texture = texture_ ? texture_.Get() : material_ ? material_->MainTexture() : nullptr;
    return texture ? texture->Size() : Vector2(1);
}

} // namespace tarsk::toolkit
