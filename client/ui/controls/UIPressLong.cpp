/*
 * Times a hold in `Update` from the state that press and drag notices leave behind. A press notice
 * turns that state over without reading its argument, so the code relies on press and release
 * coming in pairs.
 */
#include "client/ui/controls/UIPressLong.h"

#include "engine/scene/Clock.h"
#include "engine/toolkit/Button.h"

namespace tarsk {

void UIPressLong::Start() {
    m_button = Owner().GetComponent<toolkit::Button>();
}

void UIPressLong::Update() {
    if (m_isPress) {
        m_val += engine::Clock::Current().DeltaTime();
        if (m_val >= m_pressInterval) {
            ++m_frameStep;
            if (!m_triggered && OnPressStart) {
                if (m_button) m_button->SetIsEnabled(false);
                m_triggered = true;
                OnPressStart();
            }
            // A gap of 3 fires on steps 3, 6 and 9; the test for a positive gap also keeps the
            // remainder from dividing by zero.
            if (m_pressGap > 0 && m_frameStep % m_pressGap == 0) OnPressed();
        }
    }
    if (!m_triggered && m_button && !m_button->IsEnabled()) m_button->SetIsEnabled(true);
}

void UIPressLong::OnPress(bool /*pressed*/) {
    m_val = 0;
    m_isPress = !m_isPress;
    if (m_isCancel) {
        m_isPress = false;
        m_isCancel = false;
        End();
    } else if (!m_isPress) {
        End();
    }
}

void UIPressLong::OnDrag(Vector2 /*delta*/) {
    m_val = 0;
    m_isPress = false;
    m_isCancel = true;
}

void UIPressLong::End() {
    m_triggered = false;
    OnPressEnd();
}

} // namespace tarsk
