#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"

namespace tarsk::engine {

void Collider::OnEnable() {
    Physics::Current().colliders_.push_back(this);
}

void Collider::OnDisable() {
    std::erase(Physics::Current().colliders_, this);
}

} // namespace tarsk::engine
