#pragma once

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace tarsk::engine {

/// A folder's list of its described classes, enumerations and callback types. Templates and scripts know what is on it.
using SceneTypes = TypeList<Object, Asset, Component, Transform, SceneObject, Template, Scene, Clock, Preferences, Rect,
                            LogType, Action, Log::Receiver>;

} // namespace tarsk::engine
