/*
 * Carries an object with the finger between the start and the end of a drag, through steps that a
 * subclass can override.
 */
#include "engine/toolkit/DragDropItem.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk::toolkit {

using namespace engine;

void DragDropItem::OnDragStart() {
    dragging_ = true;
    OnDragDropStart();
}

void DragDropItem::OnDrag(Vector2 delta) {
    if (dragging_) OnDragDropMove(delta);
}

void DragDropItem::OnDragDropMove(Vector2 delta) {
    Camera* camera = Toolkit::Current().CameraFor(Owner().Layer());
    if (!camera) return;
    // The finger's movement in the parent's coordinates, where the object's place is.
    const Vector3 from = camera->ScreenToWorldPoint({0, 0, 1});
    const Vector3 to = camera->ScreenToWorldPoint({delta, 1});
    const Transform* parent = GetTransform().Parent();
    // Converting both points cancels the parent's position but keeps its scale: 10 units in the
    // world under a parent of scale 2 become 5.
    Vector3 offset = parent ? parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from) : to - from;
    offset.z = 0;
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + offset);
}

void DragDropItem::OnDragEnd() {
    // Cleared before the steps run, so `IsDragging` is already false in them, and an end without a
    // start calls nothing.
    if (!std::exchange(dragging_, false)) return;
    OnDragDropRelease();
    OnDragDropEnd();
}

} // namespace tarsk::toolkit
