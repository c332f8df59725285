#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tarsk::engine {

/// A shape that rays can hit while it is enabled.
class Collider : public Component {
public:
    struct Hit {
        float distance;
        Vector3 normal;
    };

    virtual Bounds WorldBounds() const = 0;
    /// `ray` is in world space and has a direction of length 1.
    virtual std::optional<Hit> Intersect(const Ray& ray) const = 0;

    static void Describe(auto& type) {
        type.Class("Engine.Collider", Extends<Component>);
        type.Property("bounds", &Collider::WorldBounds);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace tarsk::engine
