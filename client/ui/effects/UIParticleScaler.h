#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Shrinks the particle systems of its object and of those below it on screens taller than the reference shape, as
/// the layout narrows there, so that an effect keeps its size beside the widgets. It does so once, when it starts, and
/// only while the boot object's `iPadBg` lets the interface follow the screen's shape.
class UIParticleScaler final : public Component {
public:
    struct ScaleData {
        Handle<Transform> transform;
        Vector3 beginScale{1};
    };

    /// Each particle system's place with its scale before shrinking; none unless the screen is taller.
    const std::optional<std::vector<ScaleData>>& ScaleDatas() const { return scaleDatas; }

    static void Describe(auto& type) { type.Class("UIParticleScaler", Extends<Component>, ForTemplates); }

private:
    void Awake() override;
    void Start() override;

    std::optional<std::vector<ScaleData>> scaleDatas;
};

} // namespace tarsk
