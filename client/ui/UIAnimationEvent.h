#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Hands an animation event on its object to the scripts, a frame later, as "broadcastMsgTo" with the layer to
/// tell, the layer function's name, the event's text and this object.
class UIAnimationEvent final : public Component {
public:
    /// The target of animation events.
    void OnAnimationEvent(const std::string& param);

    /// The layer to tell; none tells the layer that holds this object.
    Handle<SceneObject> panel;
    /// Empty calls "OnAnimationEvent".
    std::string callback;

    static void Describe(auto& type) {
        type.Class("UIAnimationEvent", Extends<Component>, ForTemplates);
        type.Field("panel", &UIAnimationEvent::panel);
        type.Field("callback", &UIAnimationEvent::callback);
        type.Method("OnAnimationEvent", &UIAnimationEvent::OnAnimationEvent, ForTemplates);
    }

private:
    Routine Tell(std::string param);
};

} // namespace tarsk
