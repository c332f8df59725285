/*
 * Springs a scroll view, each time a drag of it ends, so that the active child nearest the middle
 * of its panel's clip region comes to that middle, measuring in the panel's coordinates and only
 * along the view's movement.
 */
#include "engine/toolkit/CenterOnChild.h"

#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/SpringPanel.h"

#include <limits>

namespace tarsk::toolkit {

using namespace engine;

ScrollView* CenterOnChild::View() const {
    return Owner().GetComponentInParent<ScrollView>();
}

void CenterOnChild::OnEnable() {
    // Kept so that `OnDisable` unhooks from this same view even if the object has since moved
    // under another one.
    hooked_ = View();
    if (!hooked_) return;
    hook_ = WhileAlive(this, [this] { Recenter(); });
    hooked_->onDragFinished += hook_;
}

void CenterOnChild::OnDisable() {
    if (hooked_) hooked_->onDragFinished -= hook_;
    hooked_ = nullptr;
}

void CenterOnChild::Recenter() {
    ScrollView* view = View();
    const Panel* panel = view ? view->Owner().GetComponent<Panel>() : nullptr;
    if (!panel) return;
    const Vector4 range = panel->DrawCallClipRange();
    const Vector3 middle(range.x, range.y, 0);
    Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Transform* child : GetTransform().Children()) {
        if (!child->Owner().IsActiveInHierarchy()) continue;
        const Vector3 place =
            view->AlongMovement(panel->GetTransform().InverseTransformPoint(child->Position()) - middle);
        // Strictly less, so of two equally near children the first stays.
        if (const float distance = glm::length(place); distance < best) {
            best = distance;
            nearest = child;
        }
    }
    if (nearest) CenterOn(*nearest);
}

void CenterOnChild::CenterOn(Transform& target) {
    ScrollView* view = View();
    Panel* panel = view ? view->Owner().GetComponent<Panel>() : nullptr;
    if (!panel) return;
    const Vector4 range = panel->DrawCallClipRange();
    const Transform& place = panel->GetTransform();
    const Vector3 offset =
        view->AlongMovement(Vector3(range.x, range.y, 0) - place.InverseTransformPoint(target.Position()));
    view->StopMoving();
    // The offset is in the panel's own coordinates but its position is in its parent's, hence the
    // scale: 240 at scale 0.5 moves the panel by 120.
    SpringPanel::Begin(panel->Owner(), place.LocalPosition() + offset * place.LocalScale(), springStrength);
    // Set as the spring starts, before the callbacks, so they already read the new child.
    centered_ = &target.Owner();
    onCenter(&target.Owner());
}

} // namespace tarsk::toolkit
