/*
 * Copies the slider's value into the tween on each update, so moving the slider scrubs the tween;
 * either one missing skips that.
 */
#include "client/ui/common/ProgressController.h"

#include "engine/base/Log.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/Tweens.h"

namespace tarsk {

void ProgressController::Awake() {
    tweenPosition = Owner().GetComponent<toolkit::TweenPosition>();
}

void ProgressController::Update() {
    engine::Log::Info("Update");
    if (slider && tweenPosition) tweenPosition->Sample(slider->Value(), false);
}

} // namespace tarsk
