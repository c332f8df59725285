/*
 * Advances a linear factor between 0 and 1 each frame, eases it and hands the result to the
 * derived tween's OnUpdate. Update first uses up the delay, then moves the factor in the current
 * direction and lets the style decide what happens at the ends. Only the Once style arrives, which
 * disables the tween and calls onFinished.
 */
#include "engine/toolkit/Tweener.h"

#include "engine/base/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarsk::toolkit {

using namespace engine;

namespace {

float Bounce(float factor) {
    // Four ever smaller arcs, each a parabola that lands on 1.
    constexpr float kScale = 7.5625f;
    // `top` is the value at the arc's middle, where it is farthest from 1. At 2 / 2.75 the second
    // arc is 0.5 / 2.75 past its middle, which gives 0.25 + 0.75 = 1.
    const auto arc = [&](float middle, float top) {
        const float offset = factor - middle / 2.75f;
        return kScale * offset * offset + top;
    };
    if (factor < 1 / 2.75f) return kScale * factor * factor;
    if (factor < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (factor < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

} // namespace

float Tweener::Ease(Method method, float factor) {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
    switch (method) {
    case Method::Linear: return factor;
    case Method::EaseIn: return 1 - std::sin(kHalfPi * (1 - factor));
    case Method::EaseOut: return std::sin(kHalfPi * factor);
    case Method::EaseInOut: return (1 - std::cos(std::numbers::pi_v<float> * factor)) / 2;
    // The outward bounce mirrored in both time and value.
    case Method::BounceIn: return 1 - Bounce(1 - factor);
    case Method::BounceOut: return Bounce(factor);
    }
    return factor;
}

void Tweener::SetTweenFactor(float factor) {
    factor_ = std::clamp(factor, 0.f, 1.f);
}

void Tweener::Play(bool forward) {
    forward_ = forward;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    factor_ = forward_ ? 0.f : 1.f;
    // Makes the next Update load the delay again.
    started_ = false;
    Sample(factor_, false);
}

int Tweener::PlayGroup(SceneObject& target, int group, bool forward, bool includeChildren) {
    const std::vector<Tweener*> tweens =
        includeChildren ? target.GetComponentsInChildren<Tweener>(Inactive::Include) : target.GetComponents<Tweener>();
    int started = 0;
    for (Tweener* tween : tweens) {
        if (tween->tweenGroup != group) continue;
        // Set before the reset, which picks its starting end by the direction.
        tween->forward_ = forward;
        tween->ResetToBeginning();
        tween->SetEnabled(true);
        ++started;
    }
    return started;
}

// Leaves factor_ alone, so showing a value does not change where playing goes on from.
void Tweener::Sample(float factor, bool isFinished) {
    const float clamped = std::clamp(factor, 0.f, 1.f);
    OnUpdate(Ease(method, clamped), isFinished);
}

void Tweener::Update() {
    const Clock& clock = Clock::Current();
    float step = ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    if (!started_) {
        // The delay counts from the first frame, and again after a reset; playing on after a stop skips it.
        started_ = true;
        waiting_ = delay;
    }
    if (waiting_ > 0) {
        // With 0.01 s to wait and a step of 0.03 s this becomes -0.02, and 0.02 s goes to the
        // tween.
        waiting_ -= step;
        if (waiting_ > 0) return;
        // What is left of the frame after the delay counts towards the tween.
        step = -waiting_;
        waiting_ = 0;
    }
    // A duration of zero or less covers the whole way in one step.
    const float amount = duration > 0 ? step / duration : 1;
    factor_ += forward_ ? amount : -amount;

    bool arrived = false;
    if (style == Style::Loop) {
        // Wraps in both directions: 1.2 becomes 0.2, and -0.2 becomes 0.8.
        factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        // A long step can reflect more than once: 2.3 becomes -0.3, then 0.3, and the direction
        // has flipped twice.
        while (factor_ > 1 || factor_ < 0) {
            factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
            forward_ = !forward_;
        }
    } else if (forward_ ? factor_ >= 1 : factor_ <= 0) {
        // Removes the overshoot, so that the last sample lands exactly on the end.
        factor_ = std::clamp(factor_, 0.f, 1.f);
        arrived = true;
    }
    Sample(factor_, arrived);
    if (!arrived) return;
    // Disabled first, so that a finishing callback may play it again.
    SetEnabled(false);
    onFinished();
}

} // namespace tarsk::toolkit
