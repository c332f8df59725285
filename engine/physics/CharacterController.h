#pragma once

#include "engine/physics/Collider.h"

namespace tarsk::engine {

/// A figure that moves by `Move` and is a sphere to rays. It passes through other colliders, and tells triggers as it
/// comes into them and leaves them: the listeners on its own object and on the trigger's hear of it.
class CharacterController final : public Collider {
public:
    Bounds WorldBounds() const override;
    std::optional<Hit> Intersect(const Ray& ray) const override;

    /// By world units; the triggers are looked at again at once.
    void Move(Vector3 motion);
    bool IsInside(const Collider& trigger) const;

    Vector3 center{0};
    float radius = 0.5f;

    static void Describe(auto& type) {
        type.Class("Engine.CharacterController", Extends<Collider>);
        type.Field("center", &CharacterController::center);
        type.Field("radius", &CharacterController::radius);
        type.Method("Move", &CharacterController::Move);
    }

private:
    void OnDisable() override;
    /// Triggers move too, so they are looked at every frame as well.
    void LateUpdate() override { FindTriggers(); }

    void FindTriggers();
    void Leave(Collider& trigger);

    std::vector<Handle<Collider>> inside_;
};

} // namespace tarsk::engine
