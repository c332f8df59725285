/*
 * Tests a ray against the box in the object's own space, where the box is aligned to the axes, and
 * gives the normal in world space.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace tarsk::engine {

Bounds BoxCollider::WorldBounds() const {
    return Bounds{center, size}.Transformed(GetTransform().LocalToWorld());
}

std::optional<Collider::Hit> BoxCollider::Intersect(const Ray& ray) const {
    // The local direction is not normalised again, so distances along it are still world units.
    const Matrix4 toLocal = GetTransform().WorldToLocal();
    const Ray local{TransformPoint(toLocal, ray.origin), Vector3(toLocal * Vector4(ray.direction, 0))};
    const std::optional<float> distance = Bounds{center, size}.Intersect(local);
    if (!distance) return std::nullopt;

    // The depth below each pair of faces; the smallest names the face that was hit. For a size of
    // 2 and a hit at (1, 0.3, 0) from the centre it is (0, 0.7, 1), so the x face.
    const Vector3 inside = glm::abs(size) * 0.5f - glm::abs(local.At(*distance) - center);
    const int face = inside.z <= inside.x && inside.z <= inside.y ? 2 : inside.y <= inside.x ? 1 : 0;
    const Vector3 axis = glm::normalize(Vector3(GetTransform().LocalToWorld()[face]));
    return Hit{*distance, glm::dot(axis, ray.direction) > 0 ? -axis : axis};
}

} // namespace tarsk::engine
