#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "engine/base/Description.h"
#include "engine/base/EnumType.h"
#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/scene/SceneObject.h"

/// The engine's everyday words, which the client uses without "engine::".
namespace tarsk {

using engine::Bytes;
using engine::ByteView;
using engine::Color;
using engine::Component;
using engine::Delegate;
using engine::EnumType;
using engine::Error;
using engine::Handle;
using engine::Routine;
using engine::SceneObject;
using engine::Shared;
using engine::Transform;
using engine::TypeList;
using engine::Vector2;
using engine::Vector3;
using engine::Wait;
using engine::WhileAlive;

using engine::Extends;
using engine::ForBoth;
using engine::ForScripts;
using engine::ForTemplates;
using engine::Omittable;
using engine::Overload;
using engine::Taking;

} // namespace tarsk
