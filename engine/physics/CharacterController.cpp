/*
 * Moves a sphere through the scene and tells it and the triggers when it enters or leaves them.
 * `Move` sets the position and compares the triggers it now touches with `inside_`, the list that
 * lasts between moves. Nothing stops the motion. Disabling leaves whatever is still in the list.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace tarsk::engine {
namespace {

// Clamping gives the point of the box nearest to the centre, which is the centre itself when it
// lies inside. Touching counts as overlapping.
bool Overlaps(const Bounds& box, Vector3 point, float radius) {
    const Vector3 nearest = glm::clamp(point, box.Min(), box.Max());
    const Vector3 away = point - nearest;
    return glm::dot(away, away) <= radius * radius;
}

} // namespace

Bounds CharacterController::WorldBounds() const {
    return {GetTransform().TransformPoint(center), Vector3(2 * radius)};
}

std::optional<Collider::Hit> CharacterController::Intersect(const Ray& ray) const {
    const Vector3 middle = GetTransform().TransformPoint(center);
    const Vector3 toMiddle = middle - ray.origin;
    // `ray.direction` has to be of unit length for this to be a distance.
    const float along = glm::dot(toMiddle, ray.direction);
    const float apart = glm::dot(toMiddle, toMiddle) - along * along;
    if (apart > radius * radius) return std::nullopt;
    const float half = std::sqrt(radius * radius - apart);
    // The near side, or the far side when the ray starts inside. With radius 1 and the middle 5
    // ahead the hit is at 4; from the middle itself it is at 1.
    const float distance = along - half >= 0 ? along - half : along + half;
    if (distance < 0) return std::nullopt;
    return Hit{distance, glm::normalize(ray.At(distance) - middle)};
}

void CharacterController::Move(Vector3 motion) {
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + motion);
    if (IsActiveAndEnabled()) FindTriggers();
}

bool CharacterController::IsInside(const Collider& trigger) const {
    return std::ranges::find(inside_, Handle<Collider>(const_cast<Collider*>(&trigger))) != inside_.end();
}

void CharacterController::FindTriggers() {
    std::erase_if(inside_, [](const Handle<Collider>& trigger) { return !trigger; });
    const Vector3 middle = GetTransform().TransformPoint(center);
    // A copy: a listener may enable or disable colliders.
    const std::vector<Collider*> colliders = Physics::Current().Colliders();
    std::vector<Handle<Collider>> entered;
    for (Collider* collider : colliders) {
        if (collider == this || !collider->isTrigger) continue;
        const bool now = Overlaps(collider->WorldBounds(), middle, radius);
        const bool before = IsInside(*collider);
        if (now && !before) {
            inside_.emplace_back(collider);
            entered.emplace_back(collider);
        } else if (!now && before) {
            Leave(*collider);
        }
    }
    // Entries are told after the walk, when `inside_` already lists them, so a listener that calls
    // `Move` does not enter them again. The handle is tested before each call because the first
    // listener may destroy the trigger.
    for (const Handle<Collider>& trigger : entered) {
        if (trigger) NotifyTrigger(*trigger, true);
        if (trigger) trigger->NotifyTrigger(*this, true);
    }
}

void CharacterController::Leave(Collider& trigger) {
    const Handle<Collider> held(&trigger);
    // Removed before the listeners run, so `IsInside` is already false for them.
    std::erase(inside_, held);
    NotifyTrigger(trigger, false);
    if (held) trigger.NotifyTrigger(*this, false);
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    while (!inside_.empty()) {
        const Handle<Collider> trigger = inside_.back();
        // Taken off before the listeners run, and the end is looked up anew each turn, so they may
        // change the list.
        inside_.pop_back();
        if (!trigger) continue;
        NotifyTrigger(*trigger, false);
        if (trigger) trigger->NotifyTrigger(*this, false);
    }
}

} // namespace tarsk::engine
