#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Ramps "_blurSizeXY" of its renderer's material from 0 to 0.5 over half a second of game time after it starts.
class BlurControls final : public Component {
public:
    static constexpr float kMost = 0.5f;

    float m_nValue = 0;
    /// The ramp is running.
    bool m_bStop = false;

    static void Describe(auto& type) { type.Class("BlurControls", Extends<Component>, ForTemplates); }

private:
    void Start() override;
    void Update() override;
    void Apply() const;
};

} // namespace tarsk
