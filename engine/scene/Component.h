#pragma once

#include "engine/base/Value.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace tarsk::engine {

class SceneObject;
class Transform;

/// A part of a scene object, made by `SceneObject::AddComponent`. The scene calls its steps; one that throws is logged
/// and the frame goes on. A constructor only sets defaults: the owner is known from `Awake` on, and to the setters
/// that a template calls before that.
///
/// Whoever uses `Owner()` or `GetTransform()` includes "engine/scene/SceneObject.h".
class Component : public Object {
public:
    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

    /// The owner's.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return live_; }

    /// Runs the routine's first step at once. It ends when the component is destroyed or its owner deactivated;
    /// disabling the component does not end it. On an inactive owner it logs an error and runs nothing.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    static void Describe(auto& type) {
        type.Class("Engine.Component", Extends<Object>);
        type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled, ForBoth);
        type.Property("isActiveAndEnabled", &Component::IsActiveAndEnabled);
        type.Property("sceneObject", &Component::Owner);
        type.Property("transform", &Component::GetTransform);
        type.Method("GetComponent", Overload<const TypeInfo&>(&Component::Sibling));
        type.Method("GetComponent", Overload<std::string_view>(&Component::Sibling));
    }

protected:
    /// Once, when the owner is first active, enabled or not. All of a template's components wake before any is enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first `Update` or `LateUpdate`.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only for a component that woke.
    virtual void OnDestroy() {}
    /// The owner or one of its ancestors got another parent.
    virtual void OnParentChanged() {}

    /// These reach the components of active objects, enabled or not.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class SceneObject;

    /// Only the classes that replace a per-frame step are visited for it.
    template <class T>
    void NoteSteps() {
        using Inherited = void (Component::*)();
        updates_ = !requires {
            std::integral_constant<Inherited, &T::Update>();
        };
        updatesLate_ = !requires {
            std::integral_constant<Inherited, &T::LateUpdate>();
        };
    }

    void Retire() final;
    void Wake();
    /// Calls `OnEnable` or `OnDisable` if the state of the component or its owner asks for it.
    void Refresh();
    Component* Sibling(const TypeInfo& type) const;
    Component* Sibling(std::string_view typeName) const;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;
    bool started_ = false;
    bool updates_ = false;
    bool updatesLate_ = false;
    bool scheduled_ = false;
    bool hasRoutines_ = false;
};

} // namespace tarsk::engine
