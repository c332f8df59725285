#pragma once

#include "client/core/Engine.h"
#include "engine/render/Renderer.h"

namespace tarsk::engine {
class Material;
}
namespace tarsk::toolkit {
class Panel;
}

namespace tarsk {

/// Clips the renderer on its object, a particle system's or a mesh's, to the nearest panel above: it gives the renderer
/// a copy of its material with the clipped variant of the shader, named with the number of clipping panels, and keeps
/// that copy's clip range in step with the panel before each draw.
class UIEffectClip final : public Component, public engine::RenderListener {
public:
    toolkit::Panel* Panel() const { return panel.Get(); }
    engine::Material* DynamicMaterial() const { return dynamicMat.Get(); }

    static void Describe(auto& type) { type.Class("UIEffectClip", Extends<Component>); }

private:
    void Awake() override;
    void OnWillRender() override;
    void OnDestroy() override;

    Handle<toolkit::Panel> panel;
    Handle<engine::Material> dynamicMat;
};

} // namespace tarsk
