#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"

namespace tarsk::engine {

/// The objects that are running, and the steps of a frame. The searches see active objects only.
class Scene final : public Service<Scene> {
public:
    ~Scene() { Clear(); }

    /// The name of the template that was loaded last.
    const std::string& Name() const { return name_; }
    /// Replaces the scene: the roots that are not kept across scenes are destroyed at the end of the frame, and copies
    /// of the template's children become roots.
    void Load(Template& scene);
    /// Destroys every root at once, youngest first.
    void Clear();

    const std::vector<SceneObject*>& Roots() const { return roots_; }
    /// By name or by a path that may start anywhere; a leading "/" makes it start at a root.
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    Component* FindOfType(const TypeInfo& type) const;

    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        Search([&](SceneObject& object) {
            std::ranges::copy(object.GetComponents<T>(), std::back_inserter(found));
            return false;
        });
        return found;
    }

    /// `SceneObject::SendMessage` on the object of that name. Logs an error when nothing receives it.
    void SendMessage(std::string_view objectName, std::string_view operation, const Value& argument);

    /// The application calls these, in the order that docs/architecture.md gives.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    Scheduler& Routines() { return routines_; }

    static void Describe(auto& type) {
        type.Class("Engine.World");
        type.StaticProperty("name", &Scene::Name);
        type.StaticMethod("Load", &Scene::Load);
        type.StaticMethod("Find", &Scene::Find);
        type.StaticMethod("FindWithTag", &Scene::FindWithTag);
        type.StaticMethod("FindAllWithTag", &Scene::FindAllWithTag);
        type.StaticMethod("FindOfType", &Scene::FindOfType);
    }

private:
    friend class Component;
    friend class SceneObject;

    SceneObject* Search(auto&& matches) const {
        for (SceneObject* root : roots_) {
            if (!root->IsActiveInHierarchy()) continue;
            if (SceneObject* found = root->Search(Inactive::Skip, matches)) return found;
        }
        return nullptr;
    }

    void ListRoot(SceneObject& object, bool listed);
    /// The component was enabled.
    void Schedule(Component& component);
    void RunStep(bool Component::*wanted, void (Component::*step)());
    void NotifyAll(auto notify);

    std::string name_;
    std::vector<SceneObject*> roots_;
    std::vector<Handle<Component>> starting_;
    /// In the order of their enabling. One that was disabled since drops out when the frame's steps have run.
    std::vector<Handle<Component>> stepping_;
    Scheduler routines_;
};

} // namespace tarsk::engine
