/*
 * Hands the graphics layer the chosen mesh, or its unit square when there is none, with the
 * object's local-to-world transform.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"

namespace tarsk::engine {

void MeshRenderer::DrawWith(const Material& material) {
    Graphics& graphics = Graphics::Current();
    graphics.Draw(mesh ? *mesh : graphics.UnitSquare(), material, GetTransform().LocalToWorld());
}

} // namespace tarsk::engine
