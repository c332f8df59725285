/*
 * Finds the canvas's camera, maps screen points through it, and keeps the canvas in the shared
 * registry from OnEnable to OnDisable.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasRegistry.h"

namespace tarsk::canvas {

using namespace engine;

Camera* Canvas::GetCamera() const {
    if (worldCamera) return worldCamera.Get();
    return Owner().GetComponentInChildren<Camera>();
}

std::optional<Vector3> Canvas::ScreenToWorld(Vector2 screenPoint) const {
    const Camera* camera = GetCamera();
    if (!camera || !camera->IsActiveAndEnabled()) return std::nullopt;
    Vector3 point = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // Only the depth is replaced; x and y stay as the camera gave them for depth 0.
    point.z = GetTransform().Position().z;
    return point;
}

void Canvas::OnEnable() {
    CanvasRegistry::Current().canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(CanvasRegistry::Current().canvases, this);
}

} // namespace tarsk::canvas
