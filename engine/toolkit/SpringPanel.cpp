/*
 * Slides a panel's object towards a target by a fraction of the remaining way each frame. Begin
 * sets up and enables the component, and Update steps through MovePanel until it arrives, then
 * disables itself.
 */
#include "engine/toolkit/SpringPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Panel.h"

#include <cmath>

namespace tarsk::toolkit {

using namespace engine;

void MovePanel(SceneObject& object, Vector3 offset) {
    Transform& place = object.GetTransform();
    place.SetLocalPosition(place.LocalPosition() + offset);
    if (auto* panel = object.GetComponent<Panel>()) {
        // The offset is in the parent's units, the clip region in the panel's.
        const Vector3 scale = place.LocalScale();
        // Moving 10 parent units at a scale of 0.5 shifts the clip region by 20 panel units.
        panel->clipOffset -= Vector2(offset.x / scale.x, offset.y / scale.y);
        if (offset.x != 0 || offset.y != 0) panel->onClipMove(panel);
    }
}

SpringPanel& SpringPanel::Begin(SceneObject& object, Vector3 target, float strength) {
    SpringPanel& spring = object.GetOrAddComponent<SpringPanel>();
    spring.target = target;
    spring.strength = strength;
    // The component is reused, so a callback left by an earlier slide would otherwise fire for
    // this one.
    spring.onFinished = nullptr;
    spring.SetEnabled(true);
    return spring;
}

void SpringPanel::Update() {
    const float step = Clock::Current().UnscaledDeltaTime();
    const Vector3 before = GetTransform().LocalPosition();
    // Exponential decay keeps the pace independent of frame rate: strength 10 over 0.1 s covers 1
    // - 1/e, about 63% of the way left.
    Vector3 after = Lerp(before, target, 1 - std::exp(-strength * step));
    const bool arrived = glm::distance(after, target) < 0.01f;
    if (arrived) after = target;
    MovePanel(Owner(), after - before);
    if (!arrived) return;
    // Disabled before the callback, so that the callback can begin another slide.
    SetEnabled(false);
    onFinished();
}

} // namespace tarsk::toolkit
