#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace tarsk::engine {

/// Draws a mesh in its object's space.
class MeshRenderer final : public Renderer {
public:
    /// None draws a square of side 1 around the origin.
    Handle<Mesh> mesh;

    static void Describe(auto& type) {
        type.Class("Engine.MeshRenderer", Extends<Renderer>);
        type.Field("mesh", &MeshRenderer::mesh);
    }

private:
    void DrawWith(const Material& material) override;
};

} // namespace tarsk::engine
