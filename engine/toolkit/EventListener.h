#pragma once

#include "engine/toolkit/EventCamera.h"

namespace tarsk::toolkit {

/// Hands what the event camera reports about its object to callbacks, which is how scripts listen to a button or an
/// icon: `EventListener.Get(go).onClick = function(go) ... end`.
class EventListener final : public engine::Component, public EventReceiver {
public:
    /// The listener on the object, added when there is none.
    static EventListener& Get(engine::SceneObject& object) { return object.GetOrAddComponent<EventListener>(); }

    EventCamera::ObjectEvent onClick;
    EventCamera::FlagEvent onPress;
    EventCamera::ObjectEvent onDragStart;
    EventCamera::VectorEvent onDrag;
    EventCamera::ObjectEvent onDragEnd;
    EventCamera::PairEvent onDrop;

    static void Describe(auto& type) {
        using engine::ForScripts;
        type.Class("Toolkit.EventListener", engine::Extends<engine::Component>);
        type.StaticMethod("Get", &EventListener::Get);
        type.Field("onClick", &EventListener::onClick, ForScripts);
        type.Field("onPress", &EventListener::onPress, ForScripts);
        type.Field("onDragStart", &EventListener::onDragStart, ForScripts);
        type.Field("onDrag", &EventListener::onDrag, ForScripts);
        type.Field("onDragEnd", &EventListener::onDragEnd, ForScripts);
        type.Field("onDrop", &EventListener::onDrop, ForScripts);
    }

private:
    void OnClick() override { onClick(&Owner()); }
    void OnPress(bool pressed) override { onPress(&Owner(), pressed); }
    void OnDragStart() override { onDragStart(&Owner()); }
    void OnDrag(engine::Vector2 delta) override { onDrag(&Owner(), delta); }
    void OnDragEnd() override { onDragEnd(&Owner()); }
    void OnDrop(engine::SceneObject* dragged) override { onDrop(&Owner(), dragged); }
};

} // namespace tarsk::toolkit
