#pragma once

#include "client/core/Callbacks.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::toolkit {
class Button;
}

namespace tarsk {

/// A long press on a button: `OnPressStart` once it has been held for `m_pressInterval`, then `OnPressed` on every
/// `m_pressGap`-th frame until it is let go, and `OnPressEnd` at the release. While the long press lasts the button is
/// disabled, so that letting go does not also click it. A drag stops the repeating at once.
class UIPressLong final : public Component, public toolkit::EventReceiver {
public:
    Callback OnPressed;
    Callback OnPressStart;
    Callback OnPressEnd;
    float m_pressInterval = 0.5f;
    int m_pressGap = 1;

    static void Describe(auto& type) {
        type.Class("UIPressLong", Extends<Component>);
        type.Field("OnPressed", &UIPressLong::OnPressed);
        type.Field("OnPressStart", &UIPressLong::OnPressStart);
        type.Field("OnPressEnd", &UIPressLong::OnPressEnd);
        type.Field("m_pressInterval", &UIPressLong::m_pressInterval);
        type.Field("m_pressGap", &UIPressLong::m_pressGap);
    }

private:
    void Start() override;
    void Update() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void End();

    bool m_isPress = false;
    bool m_triggered = false;
    float m_val = 0;
    Handle<toolkit::Button> m_button;
    bool m_isCancel = false;
    /// Counted across presses, so the gap runs on from one press to the next.
    int m_frameStep = 0;
};

} // namespace tarsk
