#pragma once

#include "client/core/Callbacks.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk {

/// Calls `OnPressed` once when its object has been held for `m_pressInterval`, counted in frames at 30 a second; a drag
/// starts the wait again.
class UIPress final : public Component, public toolkit::EventReceiver {
public:
    Callback OnPressed;
    float m_pressInterval = 0.1f;

    static void Describe(auto& type) {
        type.Class("UIPress", Extends<Component>);
        type.Field("OnPressed", &UIPress::OnPressed);
        type.Field("m_pressInterval", &UIPress::m_pressInterval);
    }

private:
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void Update() override;

    bool m_isPress = false;
    float m_val = 0;
    bool m_isInvoke = false;
};

} // namespace tarsk
