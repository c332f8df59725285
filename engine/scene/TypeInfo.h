#pragma once

#include "engine/base/Value.h"

#include <functional>
#include <typeinfo>
#include <unordered_map>

namespace tarsk::engine {

class Component;
class Object;
class SceneObject;
class Source;

/// While a hierarchy is copied: which copy stands for which original.
class Copies {
public:
    void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }

    /// An object from outside the hierarchy stands for itself.
    template <class T>
    T* Of(T* original) const {
        const auto found = copies_.find(original);
        return found == copies_.end() ? original : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

/// A class at run time: what `RegisterType` has read from its description. An `instance` points to that very class.
struct TypeInfo {
    struct Member {
        std::string_view name;
        std::function<void(void* instance, const Source& value)> load;
        std::function<void(void* from, void* to, const Copies& copies)> copy;
    };
    struct Operation {
        std::string_view name;
        std::function<void(void* instance, const Value& argument)> call;
    };

    /// By full name, or by the part after the last "." where only one class ends in it.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const std::type_info& type);
    static const std::vector<const TypeInfo*>& All();
    static void Register(const TypeInfo& info, const std::type_info& type);

    std::string_view ShortName() const { return name.substr(name.rfind('.') + 1); }
    bool IsA(const TypeInfo& other) const { return this == &other || (base && base->IsA(other)); }
    /// `instance` as a pointer to a base class; none when `target` is not one.
    void* Cast(void* instance, const TypeInfo& target) const {
        return this == &target ? instance : base ? base->Cast(toBase(instance), target) : nullptr;
    }

    std::string_view name;
    const TypeInfo* base = nullptr;
    void* (*toBase)(void* instance) = nullptr;
    /// For a component that templates and scripts may add.
    Component& (*addTo)(SceneObject& object) = nullptr;
    /// The class's own, without those of its base.
    std::vector<Member> members;
    std::vector<Operation> operations;
};

/// Its address identifies the class even before it is registered.
template <class T>
inline TypeInfo typeInfoOf;

template <class T>
const TypeInfo& TypeOf() {
    return typeInfoOf<T>;
}

/// Sets the members that a JSON object names, in the order of the descriptions, bases first. `ownKey` is a name that
/// the caller has dealt with; any other unknown one fails.
void LoadMembers(const TypeInfo& type, void* instance, const Source& source, std::string_view ownKey = {});
void LoadMembers(Object& object, const Source& source, std::string_view ownKey = {});

void CopyMembers(const TypeInfo& type, void* from, void* to, const Copies& copies);
void CopyMembers(Object& from, Object& to, const Copies& copies);

bool HasOperation(const Object& object, std::string_view name);
/// Does nothing when there is no such operation.
void CallOperation(Object& object, std::string_view name, const Value& argument);

} // namespace tarsk::engine
