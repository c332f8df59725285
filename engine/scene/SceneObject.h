#pragma once

#include "engine/scene/ObjectStore.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace tarsk::engine {

class Template;

/// Bit N stands for layer N.
using LayerMask = int;
inline constexpr LayerMask kAllLayers = -1;
inline constexpr int kLayerCount = 32;

inline bool Includes(LayerMask mask, int layer) {
    return (static_cast<unsigned>(mask) >> layer & 1) != 0;
}

/// Whether a search also looks at inactive objects.
enum class Inactive { Skip, Include };

/// A named thing in the scene: a transform and the components on it. Destroying it destroys its children.
///
/// Searches take the first match, depth first, and pass over a component that is itself doomed. `T` may be any class
/// that components derive from, an interface included.
class SceneObject final : public Object {
public:
    /// A new, active object. It takes its parent's layer.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);
    /// A copy of `original` and everything below it, with the same local place. References between the copied objects
    /// lead to the copies. It is complete and has its parent before anything wakes.
    static SceneObject& Instantiate(SceneObject& original, Transform* parent = nullptr);

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    /// Throws `Error` outside 0 to 31.
    void SetLayer(int layer);

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Lets the root that it belongs to survive `Scene::Load`.
    void KeepAcrossScenes() { transform_->Root().Owner().persistent_ = true; }

    Transform& GetTransform() const { return *transform_; }
    SceneObject* Parent() const { return transform_->Parent() ? &transform_->Parent()->Owner() : nullptr; }
    /// A descendant by a path such as "list/title", active or not.
    SceneObject* Child(std::string_view path) const;
    /// The transform comes first.
    const std::vector<Component*>& Components() const { return components_; }

    /// On an active object the component wakes and is enabled before the call returns.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component).NoteSteps<T>();
        return static_cast<T&>(Attach(std::move(component)));
    }

    template <class T>
    T* GetComponent() const {
        for (Component* component : components_) {
            if (T* match = Match<T>(component)) return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAddComponent() {
        T* present = GetComponent<T>();
        return present ? *present : AddComponent<T>();
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }

    /// On this object or above it.
    template <class T>
    T* GetComponentInParent() const {
        T* found = GetComponent<T>();
        return found || !Parent() ? found : Parent()->GetComponentInParent<T>();
    }

    /// On this object or below it.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) {
        T* found = nullptr;
        Search(inactive, [&](SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) {
        std::vector<T*> found;
        Visit(inactive, [&](SceneObject& object) { object.Collect(found); });
        return found;
    }

    /// The same by run-time type, or by a class's full or last name.
    Component& AddComponentOfType(const TypeInfo& type);
    Component* FindComponent(const TypeInfo& type) const;
    Component* FindComponent(std::string_view typeName) const;
    Component* FindComponentInParent(const TypeInfo& type) const;
    Component* FindComponentInChildren(const TypeInfo& type, Inactive inactive = Inactive::Skip);
    std::vector<Component*> FindComponentsInChildren(const TypeInfo& type, Inactive inactive = Inactive::Skip);

    /// Calls `visit` with this object and its descendants, parents first. It must not change the hierarchy.
    void Visit(Inactive inactive, auto&& visit) {
        Search(inactive, [&](SceneObject& object) {
            visit(object);
            return false;
        });
    }

    /// The first of this object and its descendants for which `matches` is true.
    SceneObject* Search(Inactive inactive, auto&& matches) {
        if (matches(*this)) return this;
        for (Transform* child : transform_->Children()) {
            if (inactive == Inactive::Skip && !child->Owner().activeSelf_) continue;
            if (SceneObject* found = child->Owner().Search(inactive, matches)) return found;
        }
        return nullptr;
    }

    /// Calls the operation of that name (see `ForTemplates`) on every component of an active object that has one.
    /// A failure is logged. False when there was no receiver.
    bool SendMessage(std::string_view operation, const Value& argument = {});

    static void Describe(auto& type) {
        type.Class("Engine.SceneObject", Extends<Object>);
        type.Constructor([](std::string name) { return &Create(std::move(name)); });
        type.Property("tag", &SceneObject::Tag, &SceneObject::SetTag);
        type.Property("layer", &SceneObject::Layer, &SceneObject::SetLayer);
        type.Property("activeSelf", &SceneObject::IsActiveSelf);
        type.Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy);
        type.Property("transform", &SceneObject::GetTransform);
        type.Method("SetActive", &SceneObject::SetActive, ForBoth);
        type.Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes);
        type.Method("Child", &SceneObject::Child);
        type.Method("Instantiate", &SceneObject::Instantiate, Omittable{1});
        type.Method("AddComponent", &SceneObject::AddComponentOfType);
        type.Method("GetComponent", Overload<const TypeInfo&>(&SceneObject::FindComponent));
        type.Method("GetComponent", Overload<std::string_view>(&SceneObject::FindComponent));
        type.Method("GetComponentInParent", &SceneObject::FindComponentInParent);
        type.Method(
            "GetComponentInChildren",
            [](SceneObject& self, const TypeInfo& wanted, bool inactiveToo) {
                return self.FindComponentInChildren(wanted, inactiveToo ? Inactive::Include : Inactive::Skip);
            },
            Omittable{1});
        type.Method(
            "GetComponentsInChildren",
            [](SceneObject& self, const TypeInfo& wanted, bool inactiveToo) {
                return self.FindComponentsInChildren(wanted, inactiveToo ? Inactive::Include : Inactive::Skip);
            },
            Omittable{1});
        type.Method("SendMessage", &SceneObject::SendMessage, Omittable{1});
    }

private:
    friend class Component;
    friend class Scene;
    friend class Template;
    friend class Transform;

    SceneObject() = default;

    /// A root that is outside the scene and never active: a template's prototype, or a copy in the making.
    static SceneObject& CreateDormant(std::string name);
    static SceneObject& CopyDormant(SceneObject& original);

    template <class T>
    static T* Match(Component* component) {
        return component->IsDoomed() ? nullptr : dynamic_cast<T*>(component);
    }
    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (Component* component : components_) {
            if (T* match = Match<T>(component)) found.push_back(match);
        }
    }

    Component& Attach(std::unique_ptr<Component> component);
    void Enter(Transform* parent);
    void Reparented();
    void UpdateActivity();
    void MarkActivity(bool parentActive, std::vector<Component*>& affected);
    static void RunActivitySteps(const std::vector<Component*>& affected);
    void BecomeRoot(std::vector<Component*>& affected);
    void Retire() override;
    bool IsLeaving() const { return IsRetiring(); }

    std::string name_;
    std::string tag_;
    Transform* transform_ = nullptr;
    std::vector<Component*> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = true;
    bool listedAsRoot_ = false;
    bool persistent_ = false;
};

} // namespace tarsk::engine
