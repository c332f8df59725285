#include "client/presentation/map/ConstrainedCamera.h"

#include "client/core/Const.h"
#include "client/core/Util.h"
#include "engine/render/Camera.h"
#include "engine/scene/Clock.h"

namespace tarsk {

void ConstrainedCamera::FitViewport() {
    auto* camera = Owner().GetComponent<engine::Camera>();
    if (!camera) return;
    engine::Rect viewport = Util::GetCameraViewport();
    // On a screen taller than the reference the view sits on the bottom edge, where the walking band is.
    if (Util::IsHighHWRate()) viewport.y = 0;
    camera->rect = viewport;
}

void ConstrainedCamera::Init(Transform* followed, Transform* backdrop) {
    target = followed;
    background = backdrop;
    FitViewport();
    auto* camera = Owner().GetComponent<engine::Camera>();
    if (!camera || !backdrop) return;
    const float ratio = Const::Current().TargetHWRate;
    const float size = camera->orthographicSize;
    const Vector3 scale = backdrop->LocalScale();
    // The view is 2o/R wide at the reference ratio, and the background sx/sy times as wide as it is high.
    const float half = (ratio * (2 * size / ratio) * (scale.x / scale.y) - 2 * size / ratio) * 0.5f;
    min.x = -half;
    max.x = half;
}

Vector3 ConstrainedCamera::Clamped(Vector3 position) const {
    return glm::clamp(position, min, max);
}

void ConstrainedCamera::SetPosition(Vector3 position) {
    GetTransform().SetPosition(Clamped(position));
}

void ConstrainedCamera::LateUpdate() {
    if (!target) return;
    const Vector3 desired = Clamped(target->Position() + offset);
    const float t = engine::Clamp01(smoothing * engine::Clock::Current().DeltaTime());
    GetTransform().SetPosition(engine::Lerp(GetTransform().Position(), desired, t));
}

} // namespace tarsk
