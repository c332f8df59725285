#pragma once

#include "client/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/Widget.h"

namespace tarsk {

/// A widget for an object that draws through a renderer of its own, such as a particle system or a mesh, so that it is
/// clipped like the widgets around it: by every clipping panel from its own upwards, up to four. Its renderer's
/// material needs a clipped variant of its shader, with as many levels as there are clipping panels.
///
/// The clipping goes to the material given to it, of which it keeps a copy of its own, or else to the renderer's.
class UIEffect final : public toolkit::Widget, public engine::RenderListener {
public:
    /// Its own copy, else the renderer's shared material.
    engine::Material* GetMaterial() const override;
    /// Copies the material for itself and puts the copy on the renderer; none takes the copy away.
    void SetMaterial(engine::Material* material);
    engine::Texture* MainTexture() const override;
    engine::Shader* GetShader() const override;
    /// Both are refused: they belong to the renderer's material.
    void SetMainTexture(engine::Texture* texture);
    void SetShader(engine::Shader* shader);

    static void Describe(auto& type) {
        type.Class("UIEffect", Extends<toolkit::Widget>);
        // A template gives the material that the clipping goes to, as it is.
        type.Field("mMat", &UIEffect::mMat, ForTemplates);
    }

private:
    void Awake() override;
    void OnWillRender() override;
    engine::Renderer* GetRenderer() const;
    void SetClipping(engine::Material& material, int level, engine::Vector4 range, engine::Vector2 softness,
                     float angle) const;

    Handle<engine::Material> mMat;
};

} // namespace tarsk
