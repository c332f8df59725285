#pragma once

#include "client/presentation/animation/AnimationPlayer.h"
#include "client/presentation/animation/AnimatorWatchDog.h"
#include "client/presentation/animation/BezierManager.h"
#include "client/presentation/animation/SpriteAnim.h"
#include "client/presentation/effects/BlurControls.h"
#include "client/presentation/effects/ChangeRenderQueue.h"
#include "client/presentation/effects/FireFade.h"
#include "client/presentation/effects/InitRT.h"
#include "client/presentation/effects/MemoryEffectManager.h"
#include "client/presentation/effects/ParticleSystemUnTimeScale.h"
#include "client/presentation/map/ConstrainedCamera.h"
#include "client/presentation/map/RoleController.h"
#include "client/presentation/map/Scene.h"
#include "client/presentation/map/SceneManager.h"
#include "client/presentation/scene/ObjectAttacher.h"

namespace tarsk {

/// The map scene, and the small effect, animation and scene components that templates attach.
using EffectTypes =
    TypeList<Scene, SceneManager, ConstrainedCamera, RoleController, InitRT, MemoryEffectManager, BlurControls,
             ChangeRenderQueue, FireFade, ParticleSystemUnTimeScale, SpriteAnim, AnimationPlayer, AnimationPlayerEvent,
             AnimationReseter, AnimatorWatchDog, BezierManager, BGEnterAnim, UpgradeEffectController, ObjectAttacher,
             Shield, TriggerNotifier, AudioSourceEventPlayer>;

} // namespace tarsk
