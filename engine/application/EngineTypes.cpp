/*
 * Makes the engine's classes and kinds of asset known, one area after another, in a single call.
 * Areas that have nothing but classes pass a type list to RegisterTypes; the others bring a
 * function of their own, as the assets do because they also tie file extensions to loaders.
 */
#include "engine/application/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/application/ApplicationTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/device/DeviceTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/RegisterType.h"
#include "engine/scene/SceneTypes.h"
#include "engine/toolkit/ToolkitTypes.h"
#include "engine/web/WebTypes.h"

namespace tarsk::engine {

void RegisterEngineTypes() {
    RegisterTypes(SceneTypes());
    RegisterAssetTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterAnimationTypes();
    RegisterTypes(InputTypes());
    RegisterTypes(PhysicsTypes());
    RegisterTypes(WebTypes());
    RegisterTypes(DeviceTypes());
    toolkit::RegisterToolkitTypes();
    RegisterTypes(canvas::CanvasTypes());
    RegisterTypes(ApplicationTypes());
}

} // namespace tarsk::engine
