/*
 * Turns a value into a foreground's fill or size and a thumb's position, and for a slider turns a
 * pointer position back into a value. Both directions measure along FullRect, so the shrunken
 * foreground of a low value does not distort them. Changes go through SetValue, which clamps,
 * snaps, stores, shows and then notifies.
 */
#include "engine/toolkit/ProgressBar.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/BasicSprite.h"
#include "engine/toolkit/Toolkit.h"

#include <cmath>

namespace tarsk::toolkit {

using namespace engine;

bool ProgressBar::Horizontal() const {
    return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
}

void ProgressBar::SetValue(float value) {
    value = std::clamp(value, 0.f, 1.f);
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
        value = std::round(value * steps) / steps;
    }
    // Dragging within one step ends here, so onChange is not repeated.
    if (value_ == value) return;
    value_ = value;
    Show();
    onChange();
}

void ProgressBar::Start() {
    Show();
}

void ProgressBar::Show() {
    Widget* foreground = foregroundWidget;
    if (!foreground) return;
    const bool reversed = fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    if (auto* sprite = dynamic_cast<BasicSprite*>(foreground);
        sprite && sprite->GetType() == BasicSprite::Type::Filled) {
        sprite->SetFillDirection(Horizontal() ? BasicSprite::FillDirection::Horizontal
                                              : BasicSprite::FillDirection::Vertical);
        sprite->SetInvert(reversed);
        sprite->SetFillAmount(value_);
    } else {
        // Must be taken before the first resize, or later sizes would be shares of an already
        // shrunken widget.
        if (!fullSize_) fullSize_ = Vector2(foreground->Width(), foreground->Height());
        const Vector2 size =
            Horizontal() ? Vector2(fullSize_->x * value_, fullSize_->y) : Vector2(fullSize_->x, fullSize_->y * value_);
        foreground->SetDimensions(RoundToInt(size.x), RoundToInt(size.y));
        // A widget keeps a size of two pixels at the least, which an empty bar must not show.
        foreground->SetEnabled(value_ > 0);
    }
    if (thumb) {
        const Rect area = FullRect(*foreground);
        // Positions run from the left or bottom edge, so a reversed bar at 0.25 has its end at
        // 0.75.
        const float along = reversed ? 1 - value_ : value_;
        const Vector3 end = Horizontal() ? Vector3(area.x + area.width * along, area.Center().y, 0)
                                         : Vector3(area.Center().x, area.y + area.height * along, 0);
        thumb->SetPosition(foreground->GetTransform().TransformPoint(end));
    }
}

Rect ProgressBar::FullRect(const Widget& foreground) const {
    const Vector2 full = fullSize_.value_or(Vector2(foreground.Width(), foreground.Height()));
    // In local coordinates the pivot is the origin: a 200 by 20 widget pivoted at Left starts at
    // (0, -10).
    const Vector2 min = -PivotOffset(foreground.GetPivot()) * full;
    return {min.x, min.y, full.x, full.y};
}

// The result may lie outside 0 to 1 when the point is beyond the bar; SetValue clamps it. Without
// a foreground or camera the current value comes back.
float ProgressBar::ValueAt(Vector2 screenPoint) const {
    const Widget* foreground = foregroundWidget;
    Camera* camera = Toolkit::Current().CameraFor(Owner().Layer());
    if (!foreground || !camera) return value_;
    const Vector3 local =
        foreground->GetTransform().InverseTransformPoint(camera->ScreenToWorldPoint({screenPoint, 1}));
    const Rect area = FullRect(*foreground);
    const float along = Horizontal() ? (local.x - area.x) / area.width : (local.y - area.y) / area.height;
    const bool reversed = fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    return reversed ? 1 - along : along;
}

void Slider::OnPress(bool pressed) {
    if (pressed) SetValue(ValueAt(Input::Current().PointerPosition()));
}

// Uses the pointer's position rather than the delta, so overshooting an end builds up no error.
void Slider::OnDrag(Vector2 /*delta*/) {
    SetValue(ValueAt(Input::Current().PointerPosition()));
}

} // namespace tarsk::toolkit
