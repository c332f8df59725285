#include "engine/physics/Physics.h"

#include <algorithm>

namespace tarsk::engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers) const {
    const Ray unit{ray.origin, glm::normalize(ray.direction)};
    std::vector<RaycastHit> hits;
    for (Collider* collider : colliders_) {
        if (!Includes(layers, collider->Owner().Layer())) continue;
        const std::optional<Collider::Hit> hit = collider->Intersect(unit);
        if (hit && hit->distance <= maxDistance) {
            // In order as they are found, after those at the same distance. The standard stable sort would do as
            // well, but Clang refuses the deprecated buffer that this standard library gives it.
            const auto after = std::ranges::upper_bound(hits, hit->distance, {}, &RaycastHit::distance);
            hits.insert(after, {collider, hit->distance, unit.At(hit->distance), hit->normal});
        }
    }
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers) const {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

} // namespace tarsk::engine
