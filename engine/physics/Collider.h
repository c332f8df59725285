#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tarsk::engine {

class Collider;

/// For a component that hears when a character controller on its object, or the trigger that it carries, is entered
/// or left. `other` is the collider on the far side.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;

protected:
    ~TriggerListener() = default;
};

/// A shape that rays can hit while it is enabled. A trigger also tells character controllers that pass through it.
class Collider : public Component {
public:
    struct Hit {
        float distance;
        Vector3 normal;
    };

    virtual Bounds WorldBounds() const = 0;
    /// `ray` is in world space and has a direction of length 1.
    virtual std::optional<Hit> Intersect(const Ray& ray) const = 0;

    /// Tells the trigger listeners on this collider's object.
    void NotifyTrigger(Collider& other, bool entered);

    bool isTrigger = false;

    static void Describe(auto& type) {
        type.Class("Engine.Collider", Extends<Component>);
        type.Property("bounds", &Collider::WorldBounds);
        type.Field("isTrigger", &Collider::isTrigger);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace tarsk::engine
