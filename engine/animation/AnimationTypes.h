#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/BoneAnimation.h"

namespace tarsk::engine {

using AnimationTypes = TypeList<AnimationClip, Animator, BoneAnimation, BoneAnimation::EventCallback>;

/// Registers the list, and the kind of file that holds clips.
void RegisterAnimationTypes();

} // namespace tarsk::engine
