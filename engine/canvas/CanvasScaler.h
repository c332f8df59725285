#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tarsk::canvas {

/// Scales its canvas so that what lies below it is laid out in design pixels of `referenceResolution`, matching the
/// screen's width (0), its height (1) or a blend of the two, as a phone's screens of many shapes need. The canvas's
/// camera has an orthographic size of 1.
class CanvasScaler final : public engine::Component {
public:
    /// Screen pixels per design pixel for the screen as it is now.
    float ScaleFactor() const;
    /// How many design pixels the screen shows from top to bottom.
    float DesignHeight() const;
    /// Sets the scale of its object; it does so every frame, after the late steps.
    void Apply();

    engine::Vector2 referenceResolution{750, 1334};
    /// 0 fits the width, 1 the height; between them the scale is blended logarithmically.
    float matchWidthOrHeight = 0;

    static void Describe(auto& type) {
        type.Class("Engine.CanvasScaler", engine::Extends<engine::Component>);
        type.Field("referenceResolution", &CanvasScaler::referenceResolution);
        type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
        type.Property("scaleFactor", &CanvasScaler::ScaleFactor);
        type.Property("designHeight", &CanvasScaler::DesignHeight);
    }

private:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace tarsk::canvas
