/*
 * Moves a fire from one stage to the next by switching particle emission, with `current` carrying
 * the lit group from one enabling to the next.
 */
#include "client/presentation/effects/FireFade.h"

#include "engine/render/ParticleSystem.h"

namespace tarsk {

void FireFade::Switch(const Group& group, bool on) {
    for (const Handle<engine::ParticleSystem>& system : group) {
        if (system) system->emissionEnabled = on;
    }
}

void FireFade::OnEnable() {
    switch (level) {
    case 3:
        Switch(firehigh, true);
        Switch(firemid, false);
        Switch(firelow, false);
        // A copy of the handles, which level 0 later scatters.
        current = firehigh;
        break;
    case 2:
        // Off comes before on, so setting level 2 twice still leaves the middle flames lit.
        Switch(current, false);
        Switch(firemid, true);
        current = firemid;
        break;
    case 1:
        Switch(current, false);
        Switch(firelow, true);
        current = firelow;
        break;
    case 0:
        for (const Handle<engine::ParticleSystem>& system : current) {
            if (!system) continue;
            // Each particle draws its force between -k and k on every axis; `random` draws it again every step.
            system->forceMin = Vector3(-k);
            system->forceMax = Vector3(k);
            system->forceRandomized = random;
            system->simulationSpeed = speed;
        }
        Switch(current, false);
        Switch(atmosphere, false);
        break;
    default: break;
    }
    // Without this, enabling it again would not be a change and OnEnable would not run.
    SetEnabled(false);
}

} // namespace tarsk
