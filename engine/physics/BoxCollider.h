#pragma once

#include "engine/physics/Collider.h"

namespace tarsk::engine {

/// A box in its object's space. It may be flat.
class BoxCollider final : public Collider {
public:
    Bounds WorldBounds() const override;
    std::optional<Hit> Intersect(const Ray& ray) const override;

    Vector3 center{0};
    Vector3 size{1};

    static void Describe(auto& type) {
        type.Class("Engine.BoxCollider", Extends<Collider>);
        type.Field("center", &BoxCollider::center);
        type.Field("size", &BoxCollider::size);
    }
};

} // namespace tarsk::engine
