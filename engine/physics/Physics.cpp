#include "engine/physics/Physics.h"

namespace tarsk::engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers) const {
    const Ray unit{ray.origin, glm::normalize(ray.direction)};
    std::vector<RaycastHit> hits;
    for (Collider* collider : colliders_) {
        if (!Includes(layers, collider->Owner().Layer())) continue;
        const std::optional<Collider::Hit> hit = collider->Intersect(unit);
        if (hit && hit->distance <= maxDistance) {
            hits.push_back({collider, hit->distance, unit.At(hit->distance), hit->normal});
        }
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers) const {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

} // namespace tarsk::engine
