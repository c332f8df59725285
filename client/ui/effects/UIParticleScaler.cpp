#include "client/ui/effects/UIParticleScaler.h"

#include "client/core/Const.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"

namespace tarsk {
namespace {

/// The screen's height over its width.
float ScreenRatio() {
    const engine::Graphics& graphics = engine::Graphics::Current();
    return static_cast<float>(graphics.Height()) / static_cast<float>(graphics.Width());
}

} // namespace

void UIParticleScaler::Awake() {
    const GameManager* boot = ioo::gameManager();
    if (!boot || !boot->iPadBg || ScreenRatio() <= Const::Current().TargetHWRate) return;
    // Systems that are switched off now may be shown later, and should then have the same size as the rest.
    scaleDatas.emplace();
    for (engine::ParticleSystem* system :
         Owner().GetComponentsInChildren<engine::ParticleSystem>(engine::Inactive::Include)) {
        scaleDatas->push_back({&system->GetTransform(), system->GetTransform().LocalScale()});
    }
}

void UIParticleScaler::Start() {
    if (!scaleDatas) return;
    const float factor = Const::Current().TargetHWRate / ScreenRatio();
    for (const ScaleData& data : *scaleDatas) {
        if (Transform* place = data.transform.Get()) place->SetLocalScale(data.beginScale * factor);
    }
}

} // namespace tarsk
