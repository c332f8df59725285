/*
 * Steps the particle system by the unscaled frame time, but leaves it alone at a time scale of 1.
 */
#include "client/presentation/effects/ParticleSystemUnTimeScale.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Clock.h"

namespace tarsk {

void ParticleSystemUnTimeScale::Update() {
    const engine::Clock& clock = engine::Clock::Current();
    if (clock.TimeScale() == 1 || !particle) return;
    particle->Simulate(clock.UnscaledDeltaTime(), true, false);
}

} // namespace tarsk
