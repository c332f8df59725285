/*
 * Turns points between world, viewport and screen, and draws what a camera sees into its target.
 * `Render` picks the path: straight into the target, or through two buffers when the object
 * carries active image effects. Both paths use `DrawScene`, which selects, sorts and draws the
 * drawables listed in `Graphics`.
 */
#include "engine/render/Camera.h"

#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/render/Graphics.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace tarsk::engine {

Camera* Camera::Main() {
    for (Camera* camera : Graphics::Current().cameras_) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    Graphics::Current().cameras_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Graphics::Current().cameras_, this);
}

RenderTexture& Camera::Target() const {
    return targetTexture ? *targetTexture : Graphics::Current().Screen();
}

PixelRect Camera::PixelArea() const {
    const Vector2 size = Target().Size();
    // The edges are rounded, not the sizes, so viewports that meet at 0.5 share the same pixel
    // edge, with no gap or overlap.
    const int left = RoundToInt(Clamp01(rect.x) * size.x);
    const int bottom = RoundToInt(Clamp01(rect.y) * size.y);
    return {left, bottom, std::max(0, RoundToInt(Clamp01(rect.Max().x) * size.x) - left),
            std::max(0, RoundToInt(Clamp01(rect.Max().y) * size.y) - bottom)};
}

float Camera::Aspect() const {
    const PixelRect area = PixelArea();
    return area.height > 0 ? static_cast<float>(area.width) / static_cast<float>(area.height) : 1;
}

Matrix4 Camera::CameraToWorld() const {
    // The transform's scale is left out, so it does not stretch the view.
    return Compose(GetTransform().Position(), GetTransform().Rotation(), Vector3(1));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // From 0..1 to -1..1, then to world units: with a half extent of 8 by 4.5, the viewport point
    // (0.75, 0.5) is 4 units right of the middle. `z` stays a distance along the camera's forward
    // axis.
    return TransformPoint(CameraToWorld(), Vector3((Vector2(point) * 2.0f - 1.0f) * HalfExtent(), point.z));
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 local = TransformPoint(Inverse(CameraToWorld()), point);
    return {Vector2(local) / HalfExtent() * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    const PixelRect area = PixelArea();
    return ViewportToWorldPoint((point - Vector3(area.x, area.y, 0)) / Vector3(area.width, area.height, 1));
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const PixelRect area = PixelArea();
    return WorldToViewportPoint(point) * Vector3(area.width, area.height, 1) + Vector3(area.x, area.y, 0);
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    // The projection is orthographic, so all rays run parallel, along the camera's forward axis
    // from the near plane.
    return {ScreenToWorldPoint({point, nearClipPlane}), Vector3(CameraToWorld()[2])};
}

void Camera::Render() {
    // A nested call throws before the guard below exists, so the flag stays set for the drawing
    // under way.
    if (std::exchange(rendering_, true)) throw Error("the camera \"{}\" is already drawing", Name());
    const ScopeExit done([&] { rendering_ = false; });

    Contain([&] { onPreRender(this); });
    // Measured after the listeners have run, so a change they make to the rectangle or the target
    // counts for this frame.
    const PixelRect area = PixelArea();
    if (area.width == 0 || area.height == 0) return;

    effects_.clear();
    for (Component* component : Owner().Components()) {
        auto* effect = dynamic_cast<ImageEffect*>(component);
        if (effect && component->IsActiveAndEnabled()) effects_.push_back(effect);
    }
    if (effects_.empty()) {
        // Without effects, the camera lets go of its buffers.
        effectSource_ = effectDestination_ = nullptr;
        DrawScene(Target(), area);
    } else {
        DrawThroughEffects(area);
    }
    Contain([&] { onPostRender(this); });
}

void Camera::DrawScene(RenderTexture& target, PixelRect area) {
    Graphics& graphics = Graphics::Current();
    const Vector2 extent = HalfExtent();
    const Graphics::View view(target, area,
                              glm::orthoLH_NO(-extent.x, extent.x, -extent.y, extent.y, nearClipPlane, farClipPlane) *
                                  Inverse(CameraToWorld()));
    if (clear) graphics.Clear(backgroundColor);

    visible_.clear();
    for (Drawable* drawable : graphics.drawables_) {
        const Drawable::Order order = drawable->DrawOrder();
        // A NaN depth has no place in an order and would break the sort.
        if (Includes(cullingMask, order.layer) && !std::isnan(order.z)) {
            visible_.push_back({drawable, order, visible_.size()});
        }
    }
    std::ranges::sort(visible_, {}, [](const Visible& entry) {
        // Greater `z` goes first, so far things lie under near ones: 10 is drawn before 2. The
        // sequence settles ties by the order of the list, which the sort alone would not keep.
        return std::tuple(entry.order.sortingOrder, entry.order.queue, -entry.order.z, entry.sequence);
    });
    for (const Visible& entry : visible_) {
        if (entry.drawable->IsShown()) Contain([&] { entry.drawable->Draw(); });
    }
}

void Camera::DrawThroughEffects(PixelRect area) {
    for (Handle<RenderTexture>* buffer : {&effectSource_, &effectDestination_}) {
        // Kept between frames and made anew only when the area changes size.
        if (!*buffer || (*buffer)->Size() != Vector2(area.width, area.height)) {
            *buffer = MakeAsset<RenderTexture>(area.width, area.height);
        }
    }
    Graphics& graphics = Graphics::Current();
    const PixelRect whole{0, 0, area.width, area.height};
    // A camera that does not clear draws over what the target already shows, so that has to be in
    // the buffer first.
    if (!clear) graphics.CopyPixels(Target(), area, *effectSource_, whole);
    DrawScene(*effectSource_, whole);
    for (ImageEffect* effect : effects_) {
        if (Contain([&] { effect->OnRenderImage(*effectSource_, *effectDestination_); })) {
            // After the swap, the source holds the newest picture for the next effect, and for the
            // copy at the end. If `Contain` returns false there is no swap, and the next effect
            // starts from the same source.
            std::swap(effectSource_, effectDestination_);
        }
    }
    graphics.CopyPixels(*effectSource_, whole, Target(), area);
}

} // namespace tarsk::engine
