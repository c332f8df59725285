#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace tarsk::engine {

using PhysicsTypes = TypeList<Collider, BoxCollider, CharacterController, Physics>;

} // namespace tarsk::engine
