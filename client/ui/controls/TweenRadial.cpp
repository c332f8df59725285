/*
 * Counts the delay down, then raises the fill by elapsed time; enabling resets both counters.
 */
#include "client/ui/controls/TweenRadial.h"

#include "engine/scene/Clock.h"
#include "engine/toolkit/BasicSprite.h"

namespace tarsk {

void TweenRadial::Awake() {
    mSprite = Owner().GetComponent<toolkit::BasicSprite>();
    delayCount = Delay;
    durationCount = 0;
}

void TweenRadial::OnEnable() {
    if (mSprite) mSprite->SetFillAmount(0);
    delayCount = Delay;
    durationCount = 0;
}

void TweenRadial::Update() {
    const float step = engine::Clock::Current().DeltaTime();
    if (delayCount > 0) {
        delayCount -= step;
        return;
    }
    if (!mSprite) return;
    if (durationCount <= Duration) {
        // With a Duration of 2 and frames of 0.5 s the fill goes 0, 0.25, 0.5, 0.75, 1. A zero
        // Duration fills at once, without dividing.
        mSprite->SetFillAmount(Duration > 0 ? durationCount / Duration : 1);
        durationCount += step;
    } else {
        mSprite->SetFillAmount(1);
    }
}

} // namespace tarsk
