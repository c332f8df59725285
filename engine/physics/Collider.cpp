#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::engine {

void Collider::OnEnable() {
    Physics::Current().colliders_.push_back(this);
}

void Collider::OnDisable() {
    std::erase(Physics::Current().colliders_, this);
}

void Collider::NotifyTrigger(Collider& other, bool entered) {
    // By index, since a listener may add components; by handle, since it may destroy this one at once.
    const Handle<Collider> self(this);
    const Handle<Collider> far(&other);
    for (std::size_t i = 0; self && far && i < Owner().Components().size(); ++i) {
        Component* component = Owner().Components()[i];
        auto* listener = dynamic_cast<TriggerListener*>(component);
        if (!listener || !component->IsActiveAndEnabled()) continue;
        if (entered) {
            listener->OnTriggerEnter(other);
        } else {
            listener->OnTriggerExit(other);
        }
    }
}

} // namespace tarsk::engine
