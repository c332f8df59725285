#include "engine/toolkit/TextureWidget.h"

#include "engine/render/Material.h"

namespace tarsk::toolkit {

using namespace engine;

namespace {

template <class T>
bool Change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void TextureWidget::SetMainTexture(Texture* texture) {
    if (Change(texture_, Handle(texture))) MarkAsChanged();
}

void TextureWidget::SetMaterial(Material* material) {
    if (Change(material_, Handle(material))) MarkAsChanged();
}

void TextureWidget::SetShader(Shader* shader) {
    if (Change(shader_, Handle(shader))) MarkAsChanged();
}

void TextureWidget::SetUvRect(const Rect& rect) {
    if (Change(uvRect_, rect)) MarkAsChanged();
}

void TextureWidget::SetBorder(const Vector4& border) {
    if (Change(border_, border)) MarkAsChanged();
}

void TextureWidget::MakePixelPerfect() {
    const Texture* texture = MainTexture() ? MainTexture() : material_ ? material_->MainTexture() : nullptr;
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
