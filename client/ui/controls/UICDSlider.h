#pragma once

#include "client/core/Callbacks.h"

namespace tarsk::toolkit {
class BasicSprite;
}

namespace tarsk {

/// Runs a fill amount down over time, like a skill's cool-down.
class UICDSlider final : public Component {
public:
    /// A time of zero or less ends at once, with the fill at 0. An empty `finished` keeps the previous callback.
    void StartCD(float startVal, float endVal, float time, Callback finished);
    bool IsPaused() const { return m_isPause; }
    void SetPaused(bool paused) { m_isPause = paused; }

    /// A sprite or texture widget with a fill amount.
    Handle<toolkit::BasicSprite> CDTexture;

    static void Describe(auto& type) {
        type.Class("UICDSlider", Extends<Component>);
        type.Field("CDTexture", &UICDSlider::CDTexture);
        type.Property("PauseCD", &UICDSlider::IsPaused, &UICDSlider::SetPaused);
        type.Method("StartCD", &UICDSlider::StartCD, Omittable{1});
    }

private:
    void Start() override;
    void Update() override;
    void Fill(float amount);

    bool m_isPause = false;
    bool m_isStop = false;
    float m_time = 0;
    Callback m_OnFinished;
    float m_maxVal = 1;
    float m_endVal = 0;
    float m_curPercent = 0;
};

} // namespace tarsk
