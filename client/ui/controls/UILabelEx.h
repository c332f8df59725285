#pragma once

#include "client/core/Callbacks.h"

namespace tarsk::toolkit {
class Label;
}

namespace tarsk {

/// Counts the number that a label shows up or down to another over some seconds, each step shown in `Format`.
class UILabelEx final : public Component {
public:
    /// Counts by `val` from the number the label shows. A label that shows no number refuses it.
    void SetProgressText(int val, float time, Callback finished, const std::string& format);
    /// Jumps to the end: the bare number, and the callback.
    void StopProgressAnimate();
    bool IsDone() const { return m_isDone; }

    Handle<toolkit::Label> m_Label;
    std::string Format = "{0}";

    static void Describe(auto& type) {
        type.Class("UILabelEx", Extends<Component>);
        type.Field("m_Label", &UILabelEx::m_Label);
        type.Field("Format", &UILabelEx::Format);
        type.Method("SetProgressText", &UILabelEx::SetProgressText, Omittable{2});
        type.Method("StopProgressAnimate", &UILabelEx::StopProgressAnimate);
    }

private:
    void Start() override;
    void Update() override;
    void Show(int number);
    void Finish();

    bool m_isAnimate = false;
    double m_curVal = 0;
    Callback m_OnFinished;
    int m_maxVal = 0;
    int m_addVal = 0;
    float m_maxTime = 0;
    bool m_isDone = true;
};

} // namespace tarsk
