/*
 * Keeps the list of root objects, searches the active objects below them and runs the component
 * steps of a frame. Schedule puts an enabled component on starting_ and stepping_; RunStarts
 * empties the first, RunStep walks the second, and RunLateUpdates prunes it. A component gets no
 * Update or LateUpdate until RunStarts has reached it, so RunStarts has to come first for a new
 * component to take part in the same frame.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Log.h"
#include "engine/scene/Template.h"

namespace tarsk::engine {

void Scene::Load(Template& scene) {
    SceneObject& copy = SceneObject::CopyDormant(scene.Root());
    for (SceneObject* root : roots_) {
        // Destroy only queues the root, so roots_ does not change under this loop.
        if (!root->persistent_) root->Destroy();
    }
    name_ = copy.Name();

    // All roots are in the scene before the first wakes, so that they can find each other.
    std::vector<Component*> entering;
    for (Transform* child : std::vector(copy.GetTransform().Children())) child->Owner().BecomeRoot(entering);
    copy.DestroyNow();
    SceneObject::RunActivitySteps(entering);
}

void Scene::Clear() {
    while (!roots_.empty()) roots_.back()->DestroyNow();
}

void Scene::ListRoot(SceneObject& object, bool listed) {
    if (listed) {
        roots_.push_back(&object);
    } else {
        std::erase(roots_, &object);
    }
}

SceneObject* Scene::Find(std::string_view path) const {
    const bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    const std::string_view first = path.substr(0, path.find('/'));
    // For "/Menu/Close" first is "Menu" and rest is "Close". For "Menu" alone the minimum gives 4
    // instead of 5, since substr throws when it starts past the end.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    // An object of the right name ends the search only if the rest of the path leads to an active
    // object, so a later namesake can still match.
    const SceneObject* start = Search([&](SceneObject& object) {
        if (object.Name() != first || (fromRoot && object.Parent())) return false;
        const SceneObject* found = object.Child(rest);
        return found && found->IsActiveInHierarchy();
    });
    return start ? start->Child(rest) : nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return Search([&](SceneObject& object) { return object.Tag() == tag; });
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    Search([&](SceneObject& object) {
        if (object.Tag() == tag) found.push_back(&object);
        return false;
    });
    return found;
}

Component* Scene::FindOfType(const TypeInfo& type) const {
    const SceneObject* holder = Search([&](SceneObject& object) { return object.FindComponent(type); });
    return holder ? holder->FindComponent(type) : nullptr;
}

void Scene::SendMessage(std::string_view objectName, std::string_view operation, const Value& argument) {
    SceneObject* object = Find(objectName);
    if (!object || !object->SendMessage(operation, argument)) {
        Log::Error("the message \"{}\" to \"{}\" has no receiver", operation, objectName);
    }
}

void Scene::Schedule(Component& component) {
    if (!component.started_) starting_.emplace_back(&component);
    // The flag keeps a component that is disabled and enabled again within a frame from being
    // listed, and so stepped, twice.
    if ((component.updates_ || component.updatesLate_) && !std::exchange(component.scheduled_, true)) {
        stepping_.emplace_back(&component);
    }
}

void Scene::RunStarts() {
    // By index: what a start step adds starts in the same pass.
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Component* component = starting_[i];
        // started_ is set before Start runs, so a Start that throws is not repeated. A component
        // that is not live here is dropped with its flag unset, so Schedule can list it again.
        if (!component || !component->live_ || std::exchange(component->started_, true)) continue;
        Contain([&] { component->Start(); });
    }
    starting_.clear();
}

void Scene::RunStep(bool Component::*wanted, void (Component::*step)()) {
    // The count is taken up front, so what a step adds to the list waits for a later pass.
    for (std::size_t i = 0, count = stepping_.size(); i < count; ++i) {
        Component* component = stepping_[i];
        if (component && component->live_ && component->started_ && component->*wanted) {
            Contain([&] { (component->*step)(); });
        }
    }
}

void Scene::RunUpdates() {
    RunStep(&Component::updates_, &Component::Update);
}

void Scene::RunLateUpdates() {
    RunStep(&Component::updatesLate_, &Component::LateUpdate);
    std::erase_if(stepping_, [](Component* component) {
        // The flag is cleared for a component that drops out, or Schedule would not list it again.
        if (component) component->scheduled_ = component->live_;
        return !component || !component->live_;
    });
}

void Scene::NotifyAll(auto notify) {
    // FindAll returns its own list, and a component destroyed by an earlier notification stays in
    // memory until the store collects, so it can still be asked for its state.
    for (Component* component : FindAll<Component>()) {
        if (component->awake_ && !component->IsDestroyed()) Contain([&] { notify(*component); });
    }
}

void Scene::NotifyPause(bool paused) {
    NotifyAll([&](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::NotifyFocus(bool focused) {
    NotifyAll([&](Component& component) { component.OnApplicationFocus(focused); });
}

void Scene::NotifyQuit() {
    NotifyAll([](Component& component) { component.OnApplicationQuit(); });
}

} // namespace tarsk::engine
