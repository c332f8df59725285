#pragma once

#include "client/core/Callbacks.h"

namespace tarsk::toolkit {
class Label;
class ProgressBar;
} // namespace tarsk::toolkit

namespace tarsk {

/// Moves a bar by a share of the whole over some seconds, turning its "Container" child with it and showing the
/// percentage as "N/100" on `lblTarget`.
class UIProgressEx final : public Component {
public:
    bool IsAnimate() const { return m_isAnimate; }
    /// Ignored while a move runs.
    void SetProgressPercent(float val, float time, Callback finished);
    /// Ends a move that runs, with its callback, and aims again from where the bar is.
    void SetProgressPercentLoop(float val, float time, Callback finished);

    Handle<toolkit::ProgressBar> m_Slider;
    Handle<toolkit::Label> lblTarget;
    /// Kept for scripts; the label always shows "N/100".
    std::string strFormat = "{0}/100";
    Handle<Transform> m_childContainer;

    static void Describe(auto& type) {
        type.Class("UIProgressEx", Extends<Component>);
        type.Field("m_Slider", &UIProgressEx::m_Slider);
        type.Field("lblTarget", &UIProgressEx::lblTarget);
        type.Field("strFormat", &UIProgressEx::strFormat);
        type.Field("m_childContainer", &UIProgressEx::m_childContainer);
        type.Property("IsAnimate", &UIProgressEx::IsAnimate);
        type.Method("SetProgressPercent", &UIProgressEx::SetProgressPercent, Omittable{1});
        type.Method("SetProgressPercentLoop", &UIProgressEx::SetProgressPercentLoop, Omittable{1});
    }

private:
    void Start() override;
    void Update() override;
    void Begin(float val, float time);
    void Finish();
    void Show(float value, bool roundUp);

    bool m_isAnimate = false;
    float m_time = 0;
    float m_maxVal = 0;
    float m_leftVal = 0;
    Callback m_OnFinished;
};

} // namespace tarsk
