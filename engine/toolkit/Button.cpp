/*
 * Tints a widget to show a button's state and passes clicks on while the button is enabled. Hover
 * and pressed looks are multiplied from the widget's own colour, which is taken once and kept, so
 * repeated tints do not build up. `ShowState` sets its look without a fade and remembers it for
 * `Start`; the other changes go through `Tint`, which fades over `duration`.
 */
#include "engine/toolkit/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Tweens.h"
#include "engine/toolkit/Widget.h"

namespace tarsk::toolkit {

using namespace engine;

SceneObject& Button::Target() const {
    return tweenTarget ? *tweenTarget : Owner();
}

bool Button::TakeDefaultColor() {
    if (!defaultColor_) {
        if (const auto* widget = Target().GetComponent<Widget>()) defaultColor_ = widget->GetColor();
    }
    return defaultColor_.has_value();
}

void Button::Start() {
    TakeDefaultColor();
    // A look shown before the start was tinted from the colour that the widget had then.
    if (shownState_) {
        ShowState(*shownState_);
    } else if (!isEnabled_) {
        Tint(disabledColor);
    }
}

void Button::SetState(State state, bool immediate) {
    // A look asked for before the first frame still starts from the scene's colour.
    if (!TakeDefaultColor()) return;
    const Color look = state == State::Hover      ? *defaultColor_ * hover
                       : state == State::Pressed  ? *defaultColor_ * pressed
                       : state == State::Disabled ? disabledColor
                                                  : *defaultColor_;
    const float saved = duration;
    // `Tint` reads the member `duration`, so it is zero just for this call.
    if (immediate) duration = 0;
    Tint(look);
    duration = saved;
}

void Button::SetIsEnabled(bool enabled) {
    if (isEnabled_ == enabled) return;
    isEnabled_ = enabled;
    shownState_.reset();
    // Before the colour is known nothing is tinted here, and `Start` applies `disabledColor` if
    // the button is still disabled then.
    if (defaultColor_) Tint(enabled ? *defaultColor_ : disabledColor);
}

void Button::ShowState(bool pressedLook) {
    const auto* widget = Target().GetComponent<Widget>();
    if (!widget) return;
    if (!defaultColor_) defaultColor_ = widget->GetColor();
    shownState_ = pressedLook;
    TweenColor::Begin(Target(), 0, pressedLook ? *defaultColor_ * pressed : *defaultColor_).Sample(1, true);
}

void Button::Tint(Color color) {
    if (!Target().GetComponent<Widget>()) return;
    TweenColor& tween = TweenColor::Begin(Target(), duration, color);
    if (duration <= 0) tween.Sample(1, true);
}

void Button::OnPress(bool down) {
    // Both looks need the default colour, so presses before it is taken are ignored.
    if (!isEnabled_ || !defaultColor_) return;
    shownState_.reset();
    Tint(down ? *defaultColor_ * pressed : *defaultColor_);
}

void Button::OnClick() {
    if (isEnabled_) onClick();
}

} // namespace tarsk::toolkit
