/*
 * Turns each frame's touches into press, release, click and selection calls on the selectables
 * listed in CanvasRegistry. Enabled event systems queue up in that registry and the front one
 * acts, while the others leave Update at once. One finger is followed at a time, from its Began to
 * its lift, and pressed_ holds what it came down on in between.
 */
#include "engine/canvas/EventSystem.h"

#include "engine/canvas/CanvasRegistry.h"
#include "engine/canvas/Selectable.h"
#include "engine/input/Input.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk::canvas {

using namespace engine;

EventSystem* EventSystem::Current() {
    const CanvasRegistry* registry = CanvasRegistry::TryCurrent();
    return registry && !registry->eventSystems.empty() ? registry->eventSystems.front() : nullptr;
}

void EventSystem::OnEnable() {
    CanvasRegistry::Current().eventSystems.push_back(this);
    // A canvas lies over the toolkit's screens, so a finger that meets one of its controls is not theirs.
    toolkit::Toolkit::Current().coveredAt = [](Vector2 point) { return Current() && SelectableAt(point); };
}

void EventSystem::OnDisable() {
    const bool wasCurrent = Current() == this;
    // Done before the erase below, so that OnDeselect handlers still find this one as Current().
    if (wasCurrent) SetSelected(nullptr);
    if (Selectable* pressed = pressed_.Get()) pressed->Press(false);
    pressed_ = nullptr;
    finger_ = -1;
    std::erase(CanvasRegistry::Current().eventSystems, this);
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = selected_.Get();
    if (previous == selectable) return;
    // Stored before the calls, so IsSelected() is already false inside OnDeselect; a text field
    // relies on that to hide its caret.
    selected_ = selectable;
    if (previous) previous->OnDeselect();
    // OnDeselect may have selected something else in turn; then OnSelect is not called here.
    if (selectable && selected_.Get() == selectable) selectable->OnSelect();
}

Selectable* EventSystem::SelectableAt(Vector2 screenPoint) {
    Selectable* top = nullptr;
    std::tuple<int, int, int> topOrder;
    // The later of two at the same depth was enabled later, and so drawn later.
    for (Selectable* selectable : CanvasRegistry::Current().selectables) {
        if (!selectable->Contains(screenPoint)) continue;
        const auto order = selectable->DrawOrder();
        // Tuples compare from the left: {1, 0, 0} beats {0, 9, 9}, so the canvas's order outweighs
        // any depth.
        if (!top || order >= topOrder) {
            top = selectable;
            topOrder = order;
        }
    }
    return top;
}

void EventSystem::Update() {
    if (Current() != this) return;
    for (const Touch& touch : Input::Current().Touches()) {
        if (touch.phase == Touch::Phase::Began && finger_ < 0) {
            finger_ = touch.fingerId;
            Selectable* hit = SelectableAt(touch.position);
            // A hit that is not interactable leaves pressed_ empty but, being a hit, does not
            // clear the selection.
            pressed_ = hit && hit->IsInteractable() ? hit : nullptr;
            if (!hit) SetSelected(nullptr);
            if (Selectable* pressed = pressed_.Get()) pressed->Press(true);
        } else if (touch.fingerId == finger_ && touch.IsLifted()) {
            finger_ = -1;
            Selectable* pressed = pressed_.Get();
            pressed_ = nullptr;
            if (!pressed) continue;
            pressed->Press(false);
            // A click needs the lift to meet the control that was pressed; sliding off it, or
            // under another, ends the press without one.
            if (touch.phase == Touch::Phase::Canceled || SelectableAt(touch.position) != pressed) continue;
            if (!pressed->IsInteractable() || !pressed->IsActiveAndEnabled()) continue;
            const Handle<Selectable> alive = pressed;
            SetSelected(pressed);
            // Losing the selection may have closed what was pressed.
            if (alive && pressed->IsActiveAndEnabled()) pressed->OnPointerClick();
        }
    }
}

} // namespace tarsk::canvas
