#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// On the map's camera: fits its viewport to the screen and follows `target` smoothly, clamped so that the view stays
/// on the background. Without a target it stays where it was put.
class ConstrainedCamera final : public Component {
public:
    /// Takes the horizontal range from the background's shape and the camera's size.
    void Init(Transform* followed, Transform* backdrop);
    void SetPosition(Vector3 position);

    Vector3 offset{0};
    Vector3 min{0};
    Vector3 max{0};
    /// Per second.
    float smoothing = 5;
    Handle<Transform> target;
    Handle<Transform> background;

    static void Describe(auto& type) {
        type.Class("ConstrainedCamera", Extends<Component>);
        type.Field("offset", &ConstrainedCamera::offset, ForBoth);
        type.Field("min", &ConstrainedCamera::min, ForBoth);
        type.Field("max", &ConstrainedCamera::max, ForBoth);
        type.Field("smoothing", &ConstrainedCamera::smoothing, ForBoth);
        type.Field("target", &ConstrainedCamera::target, ForBoth);
        type.Field("background", &ConstrainedCamera::background, ForBoth);
        type.Method("Init", &ConstrainedCamera::Init);
        type.Method("SetPosition", &ConstrainedCamera::SetPosition);
    }

private:
    void Awake() override { FitViewport(); }
    void LateUpdate() override;

    void FitViewport();
    Vector3 Clamped(Vector3 position) const;
};

} // namespace tarsk
