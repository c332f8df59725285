#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Passes the animation events of its object to the scripts, one frame later, as "broadcastMsgTo" with the layer to
/// tell, the name of its function, the event's text and this object.
class UIAnimationEvent final : public Component {
public:
    /// The layer to tell; none means the layer that holds this object.
    Handle<SceneObject> panel;
    /// Empty means "OnAnimationEvent".
    std::string callback;

    /// The target of animation events.
    void OnAnimationEvent(const std::string& param);

    static void Describe(auto& type) {
        type.Class("UIAnimationEvent", Extends<Component>);
        type.Field("panel", &UIAnimationEvent::panel, ForTemplates);
        type.Field("callback", &UIAnimationEvent::callback, ForTemplates);
        type.Method("OnAnimationEvent", &UIAnimationEvent::OnAnimationEvent, ForTemplates);
    }

private:
    Routine Tell(std::string param);
};

} // namespace tarsk
