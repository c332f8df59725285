/*
 * Drives a component through its callbacks as its enabled flag, its owner's activity and its
 * retirement change. Refresh compares the state that should hold with the one last announced, and
 * calls OnEnable or OnDisable only when they differ. Awake comes before the first OnEnable. Name
 * and transform belong to the owner.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace tarsk::engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::SetName(std::string name) {
    owner_->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Without an owner the flag is only stored, as Refresh needs the owner to tell whether the
    // component is active.
    if (owner_) Refresh();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!owner_->IsActiveInHierarchy() || IsRetiring()) {
        Log::Error("a routine cannot start on \"{}\", which is not active", Name());
        return {};
    }
    // Lets StopAllRoutines skip the scene's routines for a component that has started none since
    // the last call.
    hasRoutines_ = true;
    return Scene::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Scene::Current().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (std::exchange(hasRoutines_, false)) Scene::Current().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return Scene::Current().Routines().IsRunning(id);
}

void Component::Wake() {
    if (awake_ || IsRetiring() || !owner_->IsActiveInHierarchy()) return;
    // Set before the callback, so that a Refresh from within Awake does not call it again.
    awake_ = true;
    Contain([&] { Awake(); });
}

void Component::Refresh() {
    Wake();
    // Routines stop when the owner is inactive, but go on when only the component is disabled.
    if (!owner_->IsActiveInHierarchy()) StopAllRoutines();
    const bool live = enabled_ && owner_->IsActiveInHierarchy() && !IsRetiring();
    if (live == live_) return;
    // Stored before the callback, so a nested Refresh that finds the same state returns at once.
    live_ = live;
    if (live) Scene::Current().Schedule(*this);
    Contain([&] { live ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
    Refresh();
    // Refresh stops routines only under an inactive owner, so this covers an active one.
    StopAllRoutines();
    // A component that never woke gets no OnDestroy. It leaves the owner's list only afterwards,
    // so the callback still finds it there.
    if (awake_) Contain([&] { OnDestroy(); });
    std::erase(owner_->components_, this);
}

Component* Component::Sibling(const TypeInfo& type) const {
    return owner_->FindComponent(type);
}

Component* Component::Sibling(std::string_view typeName) const {
    return owner_->FindComponent(typeName);
}

} // namespace tarsk::engine
