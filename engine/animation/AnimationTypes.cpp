/*
 * Makes the animation classes known to the type registry and ties ".anim" files to AnimationClip.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/assets/AssetKind.h"
#include "engine/scene/RegisterType.h"

namespace tarsk::engine {

void RegisterAnimationTypes() {
    RegisterTypes(AnimationTypes());
    AssetKind::Register(".anim", AssetKind::FromDescription<AnimationClip>());
}

} // namespace tarsk::engine
