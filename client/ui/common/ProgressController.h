#pragma once

#include "client/core/Engine.h"

namespace tarsk::toolkit {
class ProgressBar;
class TweenPosition;
} // namespace tarsk::toolkit

namespace tarsk {

/// Previews a position tween by a slider: the tween on its object shows the place at the slider's value.
class ProgressController final : public Component {
public:
    Handle<toolkit::ProgressBar> slider;

    static void Describe(auto& type) {
        type.Class("ProgressController", Extends<Component>);
        type.Field("slider", &ProgressController::slider, ForTemplates);
    }

private:
    void Awake() override;
    void Update() override;

    Handle<toolkit::TweenPosition> tweenPosition;
};

} // namespace tarsk
