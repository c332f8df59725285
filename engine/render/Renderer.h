#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace tarsk::engine {

/// For a component that prepares the renderer on its object, each time before a camera draws that.
class RenderListener {
public:
    virtual void OnWillRender() = 0;

protected:
    ~RenderListener() = default;
};

/// The base of components that draw their object with a material.
class Renderer : public Component, public Drawable {
public:
    /// Possibly shared with other renderers, and possibly none.
    Material* SharedMaterial() const { return material_; }
    void SetSharedMaterial(Material* material) { material_ = material; }
    /// A material of this renderer alone, copied from the shared one when it is first asked for.
    Material& OwnMaterial();

    Order DrawOrder() const override;
    void Draw() final;

    int sortingOrder = 0;

    static void Describe(auto& type) {
        type.Class("Engine.Renderer", Extends<Component>);
        type.Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial, ForBoth);
        type.Property("material", &Renderer::OwnMaterial, &Renderer::SetSharedMaterial);
        type.Field("sortingOrder", &Renderer::sortingOrder);
    }

protected:
    void OnEnable() override { SetShown(true); }
    void OnDisable() override { SetShown(false); }

private:
    /// `material` is the shared one, or the engine's default.
    virtual void DrawWith(const Material& material) = 0;

    Handle<Material> material_;
    Handle<Material> own_;
};

} // namespace tarsk::engine
