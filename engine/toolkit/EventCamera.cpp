/*
 * Follows each finger from press to lift and tells the object it pressed what happens to it.
 * `Update` matches touches to entries by finger id, and `Begin`, `Move` and `End` find the object
 * on top through `ObjectAt` and report through `Notify` and then the camera's callbacks. The
 * pressed object stays the same for the whole touch, wherever the finger goes. Callbacks may
 * disable the camera or destroy objects, so ended entries are only marked with id -1 and removed
 * after the touches have been read, and objects are held by handles.
 */
#include "engine/toolkit/EventCamera.h"

#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/toolkit/InputField.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Toolkit.h"
#include "engine/toolkit/Widget.h"

#include <climits>

namespace tarsk::toolkit {

using namespace engine;

namespace {

/// Where the widget that a collider stands for draws among all widgets: higher is on top. None when the point is
/// clipped away.
std::optional<long> DrawnDepth(const SceneObject& object, Vector3 point) {
    const Widget* widget = object.GetComponent<Widget>();
    if (!widget) widget = const_cast<SceneObject&>(object).GetComponentInChildren<Widget>();
    const Panel* panel = widget ? widget->GetPanel() : object.GetComponentInParent<Panel>();
    if (panel && !panel->IsVisible(point)) return std::nullopt;
    // Without a panel the object ranks below those in panels of ordinary depth; the division keeps
    // the product below within the range of an int.
    const long panelDepth = panel ? panel->Depth() : INT_MIN / 1000;
    // The panel's depth counts first: panel 2 with widget 5 gives 2005, above panel 1 with widget
    // 900 at 1900. Widget depths of 1000 or more reach into the next panel's range.
    return panelDepth * 1000L + (widget ? widget->Depth() : 0);
}

} // namespace

SceneObject* EventCamera::ObjectAt(Vector2 screenPoint) const {
    const auto* camera = Owner().GetComponent<Camera>();
    if (!camera || !camera->PixelArea().width) return nullptr;
    const float range = rangeDistance > 0 ? rangeDistance : camera->farClipPlane - camera->nearClipPlane;
    SceneObject* best = nullptr;
    long bestDepth = LONG_MIN;
    // A layer must be in both masks, so what the camera doesn't draw can't be pressed.
    for (const RaycastHit& hit : Physics::Current().RaycastAll(camera->ScreenPointToRay(screenPoint), range,
                                                               eventReceiverMask & camera->cullingMask)) {
        SceneObject& object = hit.collider->Owner();
        const std::optional<long> depth = DrawnDepth(object, hit.point);
        // Hits come nearest first, so among equals the nearest stays.
        if (depth && (!best || *depth > bestDepth)) {
            best = &object;
            bestDepth = *depth;
        }
    }
    return best;
}

SceneObject* EventCamera::Pressed() const {
    // A finger that has just lifted stays listed until the touches are read, so callbacks of its
    // release can still find its object here.
    return fingers_.empty() ? nullptr : fingers_.front().pressed.Get();
}

void EventCamera::Notify(SceneObject* object, auto event) const {
    if (!object) return;
    // Goes through a copy of the list, since a receiver may add or remove components. Whether a
    // component is enabled is asked at its turn, so an earlier receiver can switch off a later
    // one.
    for (Component* component : std::vector(object->Components())) {
        auto* receiver = dynamic_cast<EventReceiver*>(component);
        if (receiver && component->IsActiveAndEnabled()) Contain([&] { event(*receiver); });
    }
}

void EventCamera::Update() {
    updating_ = true;
    const ScopeExit done([&] { updating_ = false; });
    for (const Touch& touch : Input::Current().Touches()) {
        const auto finger = std::ranges::find(fingers_, touch.fingerId, &Finger::id);
        if (touch.phase == Touch::Phase::Began) {
            // The same id began again without a lift: the old press is closed first, and its entry
            // no longer matches the id.
            if (finger != fingers_.end()) End(*finger, touch);
            const auto& covered = Toolkit::Current().coveredAt;
            // Only a new press is held back by a cover; a finger already down keeps moving and
            // lifting over it.
            if (!covered || !covered(touch.position)) Begin(touch);
        } else if (finger != fingers_.end()) {
            touch.IsLifted() ? End(*finger, touch) : Move(*finger, touch);
        }
    }
    std::erase_if(fingers_, [](const Finger& finger) { return finger.id < 0; });
}

void EventCamera::OnEnable() {
    Toolkit::Current().eventCameras_.push_back(this);
}

void EventCamera::OnDisable() {
    std::erase(Toolkit::Current().eventCameras_, this);
    for (Finger& finger : fingers_) {
        // Already ended, perhaps by the very `End` whose callback disabled the camera, so it isn't
        // released twice.
        if (finger.id < 0) continue;
        Touch lifted;
        lifted.position = finger.last;
        lifted.phase = Touch::Phase::Canceled;
        End(finger, lifted);
    }
    // While the fingers are being read, the list goes when they have been.
    if (!updating_) fingers_.clear();
}

void EventCamera::Begin(const Touch& touch) {
    Finger& finger = fingers_.emplace_back();
    finger.id = touch.fingerId;
    finger.start = finger.last = touch.position;
    finger.pressed = finger.over = ObjectAt(touch.position);
    SceneObject* pressed = finger.pressed;
    // Typing ends with a press anywhere but on the field that takes it.
    if (InputField* typing = Toolkit::Current().selectedInput_; typing && (!pressed || &typing->Owner() != pressed)) {
        typing->SetSelected(false);
    }
    Notify(pressed, [](EventReceiver& receiver) { receiver.OnPress(true); });
    if (pressed) Contain([&] { onPress(pressed, true); });
}

void EventCamera::Move(Finger& finger, const Touch& touch) {
    const Vector2 delta = touch.position - finger.last;
    if (delta == Vector2(0)) return;
    finger.last = touch.position;
    finger.over = ObjectAt(touch.position);
    SceneObject* pressed = finger.pressed;
    if (!pressed) return;
    Vector2 moved = delta;
    if (!finger.dragging) {
        // With a threshold of 40, steps of 25 and 20 in one direction start the drag at 45, and
        // the first `OnDrag` carries 45 rather than 20.
        if (glm::distance(touch.position, finger.start) <= touchDragThreshold) return;
        // The first drag carries all the way from the press, so that what is dragged keeps up with the finger.
        finger.dragging = true;
        moved = touch.position - finger.start;
        Notify(pressed, [](EventReceiver& receiver) { receiver.OnDragStart(); });
        Contain([&] { onDragStart(pressed); });
    }
    // Read from the handle again, as the callbacks of the drag's start may have destroyed the
    // object.
    Notify(finger.pressed, [&](EventReceiver& receiver) { receiver.OnDrag(moved); });
    if (finger.pressed) Contain([&] { onDrag(finger.pressed, moved); });
}

void EventCamera::End(Finger& finger, const Touch& touch) {
    // Marked before any callback runs, so that `OnDisable` called from one of them skips this
    // finger.
    finger.id = -1;
    if (touch.phase != Touch::Phase::Canceled) finger.over = ObjectAt(touch.position);
    const Handle<SceneObject> pressed = finger.pressed;
    // A cancelled touch is over nothing, which rules out both a drop and a click; the press and
    // the drag are still ended.
    const Handle<SceneObject> over = touch.phase == Touch::Phase::Canceled ? nullptr : finger.over;
    if (!pressed) return;
    Notify(pressed, [](EventReceiver& receiver) { receiver.OnPress(false); });
    if (pressed) Contain([&] { onPress(pressed, false); });
    if (finger.dragging) {
        if (over && over != pressed) {
            Notify(over, [&](EventReceiver& receiver) { receiver.OnDrop(pressed); });
            if (over) Contain([&] { onDrop(over, pressed); });
        }
        Notify(pressed, [](EventReceiver& receiver) { receiver.OnDragEnd(); });
        if (pressed) Contain([&] { onDragEnd(pressed); });
    }
    // Looks at where the finger came to rest, not at whether it dragged: 60 pixels out and back to
    // within 40 gives a drag's end and then a click, if it lifts over the pressed object.
    const bool stayed = glm::distance(finger.last, finger.start) <= touchClickThreshold;
    if (pressed && over == pressed && stayed) {
        Notify(pressed, [](EventReceiver& receiver) { receiver.OnClick(); });
        if (pressed) Contain([&] { onClick(pressed); });
    }
}

} // namespace tarsk::toolkit
