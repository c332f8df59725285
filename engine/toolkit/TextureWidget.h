#pragma once

#include "engine/render/Texture.h"
#include "engine/toolkit/BasicSprite.h"

namespace tarsk::toolkit {

/// A whole texture, or a part of it, drawn on its own: each texture has a draw call of its own.
class TextureWidget final : public BasicSprite {
public:
    engine::Texture* MainTexture() const override { return texture_; }
    void SetMainTexture(engine::Texture* texture);
    engine::Material* GetMaterial() const override { return material_; }
    void SetMaterial(engine::Material* material);
    engine::Shader* GetShader() const override { return shader_; }
    void SetShader(engine::Shader* shader);
    /// The part of the texture, in texture coordinates.
    const engine::Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const engine::Rect& rect);
    /// For a sliced texture, in its pixels: left, bottom, right, top.
    const engine::Vector4& Border() const { return border_; }
    void SetBorder(const engine::Vector4& border);

    /// Sizes the widget to the texture's pixels.
    void MakePixelPerfect();

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Toolkit.TextureWidget", engine::Extends<BasicSprite>);
        type.Property("mainTexture", &TextureWidget::MainTexture, &TextureWidget::SetMainTexture, ForBoth);
        type.Property("material", &TextureWidget::GetMaterial, &TextureWidget::SetMaterial, ForBoth);
        type.Property("shader", &TextureWidget::GetShader, &TextureWidget::SetShader, ForBoth);
        type.Property("uvRect", &TextureWidget::UvRect, &TextureWidget::SetUvRect, ForBoth);
        type.Property("border", &TextureWidget::Border, &TextureWidget::SetBorder, ForBoth);
        type.Method("MakePixelPerfect", &TextureWidget::MakePixelPerfect);
    }

protected:
    std::optional<engine::Rect> OuterUv() const override;
    engine::Vector4 BorderPixels() const override { return border_; }
    engine::Vector2 TextureSize() const override;

private:
    engine::Handle<engine::Texture> texture_;
    engine::Handle<engine::Material> material_;
    engine::Handle<engine::Shader> shader_;
    engine::Rect uvRect_{0, 0, 1, 1};
    engine::Vector4 border_{0};
};

} // namespace tarsk::toolkit
