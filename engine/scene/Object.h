#pragma once

#include "engine/base/Description.h"
#include "engine/scene/Handle.h"

#include <string>

namespace tarsk::engine {

struct TypeInfo;

/// The base of scene objects, components and assets. The `ObjectStore` owns them all, and frees their memory only at
/// the end of a frame.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    /// The description of the object's exact class; none when that class is not registered.
    const TypeInfo* Type() const;
    int InstanceId() const { return instanceId_; }

    /// Destroys the object at the end of the frame. Until then it works as before.
    void Destroy();
    /// Destroys the object inside the call: every handle to it is empty afterwards.
    void DestroyNow();
    /// It is destroyed or will be when the frame ends.
    bool IsDoomed() const { return state_ != State::Alive; }
    bool IsDestroyed() const { return state_ == State::Destroyed; }

    Anchor& GetAnchor() const { return *anchor_; }

    static void Describe(auto& type) {
        type.Class("Engine.Object");
        type.Property("name", &Object::Name, &Object::SetName);
        type.Method("GetInstanceID", &Object::InstanceId);
        type.StaticMethod("Destroy", [](Object* object) {
            if (object) object->Destroy();
        });
        type.StaticMethod("DestroyImmediate", [](Object* object) {
            if (object) object->DestroyNow();
        });
        type.StaticMethod("IsAlive", [](Object* object) { return object != nullptr; });
    }

protected:
    Object();

    bool IsRetiring() const { return state_ >= State::Retiring; }

private:
    friend class ObjectStore;

    enum class State { Alive, Doomed, Retiring, Destroyed };

    /// Takes the object out of whatever it is part of. Handles to it still work during the call.
    virtual void Retire() {}
    /// False for an object that can only go together with another.
    virtual bool CanBeDestroyed() const { return true; }

    Anchor* anchor_;
    std::size_t storeIndex_ = 0;
    int instanceId_ = 0;
    State state_ = State::Alive;
};

} // namespace tarsk::engine
