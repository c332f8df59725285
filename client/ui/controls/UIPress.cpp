#include "client/ui/controls/UIPress.h"

namespace tarsk {

namespace {
/// The wait is counted in frames of this rate, whatever the real one.
constexpr float kFrameRate = 30;
} // namespace

void UIPress::OnPress(bool /*pressed*/) {
    // Each notice turns the state over; a press that has fired ends with the release and starts nothing.
    m_val = 0;
    m_isPress = !m_isPress && !m_isInvoke;
    m_isInvoke = false;
}

void UIPress::OnDrag(Vector2 /*delta*/) {
    m_val = 0;
}

void UIPress::Update() {
    if (!m_isPress) return;
    m_val += 1;
    if (m_val < m_pressInterval * kFrameRate - 1e-3f) return;
    m_isInvoke = true;
    m_isPress = false;
    m_val = 0;
    OnPressed();
}

} // namespace tarsk
