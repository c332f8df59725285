#pragma once

#include "client/core/Engine.h"

namespace tarsk::toolkit {
class BasicSprite;
}

namespace tarsk {

/// Fills the sprite on its object in from nothing, after `Delay`, over `Duration` seconds, each time it is enabled.
class TweenRadial final : public Component {
public:
    float Delay = 0;
    /// Above 0.
    float Duration = 1;

    static void Describe(auto& type) {
        type.Class("TweenRadial", Extends<Component>);
        type.Field("Delay", &TweenRadial::Delay, ForTemplates);
        type.Field("Duration", &TweenRadial::Duration, ForTemplates);
    }

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    Handle<toolkit::BasicSprite> mSprite;
    float delayCount = 0;
    float durationCount = 0;
};

} // namespace tarsk
