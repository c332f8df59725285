/*
 * Hands the engine's type lists, from assets to application, to `Bind` one after another; the
 * header of the animation list comes in through `Bind.h`.
 */
#include "client/bindings/Bind.h"
#include "engine/application/ApplicationTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/web/WebTypes.h"

namespace tarsk {

void BindEngine() {
    Bind(engine::AssetTypes());
    Bind(engine::AudioTypes());
    Bind(engine::AnimationTypes());
    Bind(engine::InputTypes());
    Bind(engine::PhysicsTypes());
    Bind(engine::WebTypes());
    Bind(engine::ApplicationTypes());
}

} // namespace tarsk
