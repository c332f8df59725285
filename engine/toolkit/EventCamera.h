#pragma once

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::toolkit {

/// Turns touches, and the mouse as a finger, into presses, clicks, drags and drops of the objects under them, for the
/// camera on its object. Of the colliders under a finger the one whose widget draws on top wins; a collider whose
/// point is clipped away by its panel is passed over. Each event goes to the object's `EventReceiver` components and
/// then to the camera's own callbacks.
class EventCamera final : public engine::Component {
public:
    using ObjectEvent = engine::Delegate<"Toolkit.EventCamera.VoidDelegate", void(engine::SceneObject* go)>;
    using FlagEvent = engine::Delegate<"Toolkit.EventCamera.BoolDelegate", void(engine::SceneObject* go, bool state)>;
    using VectorEvent =
        engine::Delegate<"Toolkit.EventCamera.VectorDelegate", void(engine::SceneObject* go, engine::Vector2 delta)>;
    using PairEvent =
        engine::Delegate<"Toolkit.EventCamera.ObjectDelegate", void(engine::SceneObject* go, engine::SceneObject* obj)>;

    /// The object that a finger at this screen point would press, or none.
    engine::SceneObject* ObjectAt(engine::Vector2 screenPoint) const;
    /// What the first finger holds down, or none.
    engine::SceneObject* Pressed() const;

    /// Only colliders on these layers are hit.
    engine::LayerMask eventReceiverMask = engine::kAllLayers;
    /// How far rays reach; 0 or less for the camera's far plane.
    float rangeDistance = -1;
    /// Pixels that a finger must move before a press becomes a drag, and the most that a click may move.
    float touchDragThreshold = 40;
    float touchClickThreshold = 40;

    ObjectEvent onClick;
    FlagEvent onPress;
    VectorEvent onDrag;
    PairEvent onDrop;
    ObjectEvent onDragStart;
    ObjectEvent onDragEnd;

    static void Describe(auto& type) {
        using engine::ForScripts;
        type.Class("Toolkit.EventCamera", engine::Extends<engine::Component>);
        type.Field("eventReceiverMask", &EventCamera::eventReceiverMask);
        type.Field("rangeDistance", &EventCamera::rangeDistance);
        type.Field("touchDragThreshold", &EventCamera::touchDragThreshold);
        type.Field("touchClickThreshold", &EventCamera::touchClickThreshold);
        type.Field("onClick", &EventCamera::onClick, ForScripts);
        type.Field("onPress", &EventCamera::onPress, ForScripts);
        type.Field("onDrag", &EventCamera::onDrag, ForScripts);
        type.Field("onDrop", &EventCamera::onDrop, ForScripts);
        type.Field("onDragStart", &EventCamera::onDragStart, ForScripts);
        type.Field("onDragEnd", &EventCamera::onDragEnd, ForScripts);
        type.Property("pressedObject", &EventCamera::Pressed);
        type.Method("ObjectAt", &EventCamera::ObjectAt);
    }

private:
    struct Finger {
        int id = 0;
        engine::Handle<engine::SceneObject> pressed;
        engine::Handle<engine::SceneObject> over;
        engine::Vector2 start{0};
        engine::Vector2 last{0};
        bool dragging = false;
    };

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void Begin(const engine::Touch& touch);
    void Move(Finger& finger, const engine::Touch& touch);
    void End(Finger& finger, const engine::Touch& touch);
    /// Calls `event` on every receiver of the object, then `callback`.
    void Notify(engine::SceneObject* object, auto event) const;

    std::vector<Finger> fingers_;
    bool updating_ = false;
};

} // namespace tarsk::toolkit
