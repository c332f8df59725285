/*
 * Both setters lead to `Begin`, which fixes a clamped target; `Update` then adds a share of the
 * requested change each frame until the target is reached, and `Finish` puts the bar exactly on it
 * and calls back. `m_OnFinished` stays in place after a move, so a later call without a callback
 * uses the earlier one again.
 */
#include "client/ui/controls/UIProgressEx.h"

#include "engine/scene/Clock.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/ProgressBar.h"

#include <cmath>

namespace tarsk {

void UIProgressEx::Start() {
    if (!m_childContainer) {
        if (SceneObject* container = Owner().Child("Container")) m_childContainer = &container->GetTransform();
    }
}

void UIProgressEx::Begin(float val, float time) {
    if (!m_Slider) m_Slider = Owner().GetComponent<toolkit::ProgressBar>();
    if (!m_Slider) return;
    // Only the target is clamped, not the speed: from 0.8, a change of 0.5 over 2 seconds aims at
    // 1 and gets there after about 0.8 seconds.
    m_maxVal = std::clamp(m_Slider->Value() + val, 0.f, 1.f);
    m_leftVal = val;
    m_time = time;
    m_isAnimate = true;
    // No time to move in: the bar is at its target at once.
    if (time <= 0) Finish();
}

void UIProgressEx::SetProgressPercent(float val, float time, Callback finished) {
    if (m_isAnimate) return;
    if (finished) m_OnFinished = std::move(finished);
    Begin(val, time);
}

void UIProgressEx::SetProgressPercentLoop(float val, float time, Callback finished) {
    if (m_isAnimate && IsActiveAndEnabled()) m_OnFinished();
    if (finished) m_OnFinished = std::move(finished);
    if (val == 0 || time == 0) {
        if (IsActiveAndEnabled()) m_OnFinished();
        return;
    }
    Begin(val, time);
}

void UIProgressEx::Show(float value, bool roundUp) {
    if (m_childContainer) m_childContainer->SetLocalEulerAngles({0, 0, value * 360});
    if (!lblTarget) return;
    // A share such as 0.3 + 0.4 lies a hair above 0.7 in floats, which must not round up to 71.
    const float percent = roundUp ? std::ceil(value * 100 - 1e-3f) : std::min(std::floor(value * 100), 100.f);
    lblTarget->SetText(fmt::format("{}/100", static_cast<int>(percent)));
}

void UIProgressEx::Update() {
    if (!m_isAnimate || !m_Slider) return;
    const float step = m_leftVal * engine::Clock::Current().DeltaTime() / m_time;
    const float value = m_Slider->Value() + step;
    m_Slider->SetValue(value);
    if (m_childContainer) m_childContainer->SetLocalEulerAngles({0, 0, m_Slider->Value() * 360});
    if (lblTarget) {
        lblTarget->SetText(fmt::format("{}/100", static_cast<int>(std::min(std::floor(value * 100), 100.f))));
    }
    const bool arrived = step > 0 ? value >= 1 || value >= m_maxVal : value <= m_maxVal;
    if (arrived) Finish();
}

void UIProgressEx::Finish() {
    // The last step may overshoot, so the exact target replaces whatever value it reached.
    m_Slider->SetValue(m_maxVal);
    Show(m_maxVal, true);
    // Cleared before the callback, which may start the next move with `SetProgressPercent`; that
    // call is ignored while the flag is set.
    m_isAnimate = false;
    if (IsActiveAndEnabled()) m_OnFinished();
}

} // namespace tarsk
