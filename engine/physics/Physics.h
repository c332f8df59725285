/*
 * Keeps the list of enabled colliders and answers rays against it, with hits that hold handles on
 * the colliders they name.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::engine {

struct RaycastHit {
    Handle<Collider> collider;
    float distance = 0;
    Vector3 point{0};
    Vector3 normal{0};
};

/// The enabled colliders, and rays through them.
class Physics final : public Shared<Physics> {
public:
    /// Nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       LayerMask layers = kAllLayers) const;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      LayerMask layers = kAllLayers) const;

    const std::vector<Collider*>& Colliders() const { return colliders_; }

    static void Describe(auto& type) {
        type.Class("Engine.Physics");
        // A member's address carries no default arguments, so the form that takes only a ray needs
        // a lambda of its own.
        type.StaticMethod("Raycast", [](const Ray& ray) { return Current().Raycast(ray); });
        type.StaticMethod("Raycast", &Physics::Raycast);
        type.StaticMethod("RaycastAll", &Physics::RaycastAll);
    }

private:
    friend class Collider;

    // Not owned: a collider adds itself in its `OnEnable` and takes itself out in its `OnDisable`.
    std::vector<Collider*> colliders_;
};

} // namespace tarsk::engine
