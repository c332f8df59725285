#pragma once

#include "client/script/LuaBinder.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/application/ApplicationTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/RegisterType.h"
#include "engine/scene/SceneTypes.h"
#include "engine/toolkit/ToolkitTypes.h"
#include "engine/web/WebTypes.h"

namespace tarsk {

// The engine's classes are complete here, so that the binding can tell which of them are objects.

/// Makes a folder's list of classes, enumerations and callback types known to templates and to scripts. Scripts then
/// import each by its name.
template <class... Types>
void Bind(engine::TypeList<Types...> types) {
    engine::RegisterTypes(types);
    (script::AddType<Types>(), ...);
}

} // namespace tarsk
