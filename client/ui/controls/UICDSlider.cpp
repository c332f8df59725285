/*
 * StartCD sets up a run and Update lowers the fill by elapsed time until it reaches the end value,
 * then calls the stored callback.
 */
#include "client/ui/controls/UICDSlider.h"

#include "engine/scene/Clock.h"
#include "engine/toolkit/BasicSprite.h"

namespace tarsk {

void UICDSlider::Start() {
    m_isPause = false;
}

void UICDSlider::Fill(float amount) {
    if (CDTexture) CDTexture->SetFillAmount(amount);
}

void UICDSlider::StartCD(float startVal, float endVal, float time, Callback finished) {
    if (!CDTexture) CDTexture = Owner().GetComponent<toolkit::BasicSprite>();
    if (finished) m_OnFinished = std::move(finished);
    m_time = time;
    if (time <= 0) {
        Fill(0);
        m_isStop = true;
        if (IsActiveAndEnabled()) m_OnFinished();
        return;
    }
    m_maxVal = startVal - endVal;
    m_endVal = endVal;
    m_curPercent = startVal;
    m_isStop = false;
    m_isPause = false;
}

void UICDSlider::Update() {
    if (m_isStop || m_isPause) return;
    // A slider that was never started has no time: it ends at once, quietly.
    if (m_time <= 0) {
        Fill(0);
        m_isStop = true;
        return;
    }
    // From 1 to 0 in 4 seconds, a frame of 0.5 s takes off 0.125.
    m_curPercent -= m_maxVal * engine::Clock::Current().DeltaTime() / m_time;
    Fill(m_curPercent);
    if (m_curPercent > m_endVal) return;
    // The last step can overshoot, so the exact end value is written.
    Fill(m_endVal);
    // Both flags are set before the callback, so a callback that starts a new run is not stopped
    // by them.
    m_isPause = true;
    m_isStop = true;
    if (IsActiveAndEnabled()) m_OnFinished();
}

} // namespace tarsk
