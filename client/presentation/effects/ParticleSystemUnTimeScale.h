#pragma once

#include "client/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace tarsk {

/// Keeps a particle system and those below it going by real time while the game's time scale is not 1, as when the
/// game is paused under a pop-up.
class ParticleSystemUnTimeScale final : public Component {
public:
    Handle<engine::ParticleSystem> particle;

    static void Describe(auto& type) {
        type.Class("ParticleSystemUnTimeScale", Extends<Component>, ForTemplates);
        type.Field("particle", &ParticleSystemUnTimeScale::particle);
    }

private:
    void Update() override;
};

} // namespace tarsk
