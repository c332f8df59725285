/*
 * Builds the TypeInfo of a class by running its Describe function. RegisterType hands a
 * TypeRecorder to Describe, which calls back with the members; Class registers the base first, and
 * members and operations become closures that take the instance as a void pointer. Those closures
 * cast straight to T, so a caller with a derived instance has to step through toBase first.
 * Messages reach an operation through ArgumentAs, and template values reach a member through Load
 * and its setter.
 */
#pragma once

#include "engine/scene/Codec.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::engine {

/// The argument of a message as the parameter of an operation. None gives the parameter's default.
template <class T>
T ArgumentAs(const Value& argument) {
    if constexpr (std::same_as<T, Value>) {
        return argument;
    } else if constexpr (std::is_constructible_v<T, std::string> && !std::is_arithmetic_v<T>) {
        static_assert(!std::same_as<T, std::string_view>, "take a std::string");
        return argument.IsNone() ? T() : T(argument.ToText());
    } else if constexpr (std::same_as<T, bool>) {
        // A value that gives no bool is judged by its number: 2.5 counts as true, 0 or no number
        // as false.
        return argument.AsBool().value_or(argument.AsNumber().value_or(0) != 0);
    } else if constexpr (std::floating_point<T>) {
        return static_cast<T>(argument.AsNumber().value_or(0));
    } else if constexpr (DescribedEnum<T>) {
        // The text is looked up as a name first; one that names no entry falls back to the number.
        return static_cast<T>(EnumOf<T>().Find(argument.ToText()).value_or(ArgumentAs<int>(argument)));
    } else {
        return Truncate<T>(argument.AsNumber().value_or(0));
    }
}

/// The reader of descriptions that fills a `TypeInfo`. It passes over what is for scripts alone.
template <class T>
class TypeRecorder {
public:
    explicit TypeRecorder(TypeInfo& info) : info_(info) {}

    void Class(std::string_view name, auto... options) {
        info_.name = name;
        (Option(options), ...);
        // For any other class, Component and Transform included, addTo is left unset.
        if constexpr (std::derived_from<T, Component> && std::default_initializable<T> && !std::same_as<T, Component> &&
                      !std::same_as<T, Transform>) {
            info_.addTo = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
        }
    }
    void Library(std::string_view name) { info_.name = name; }

    template <class Member, class Owner>
    void Field(std::string_view name, Member Owner::*field) {
        if constexpr (Loadable<Member>) Field(name, field, ForTemplates);
    }
    template <class Member, class Owner, class For>
    void Field(std::string_view name, Member Owner::*field, For) {
        if constexpr (For::kTemplates) {
            Add<Member>(name, field, [field](T& instance, Member value) { instance.*field = std::move(value); });
        }
    }

    void Property(std::string_view, auto...) {}
    // Wins over the catch-all above only for a getter, a setter and an audience that includes
    // templates. A property without a setter, such as isActiveAndEnabled in Component, lands in
    // the catch-all and is not recorded.
    template <class Getter, bool Scripts>
    void Property(std::string_view name, Getter getter, auto setter, Audience<true, Scripts>) {
        Add<std::remove_cvref_t<std::invoke_result_t<Getter, T&>>>(name, getter, setter);
    }

    void Method(std::string_view, auto...) {}
    template <class Function, bool Scripts>
    void Method(std::string_view name, Function method, Audience<true, Scripts>) {
        AddOperation(name, method, typename Signature<Function>::Parameters());
    }

    void StaticField(auto&&...) {}
    void StaticProperty(auto&&...) {}
    void StaticMethod(auto&&...) {}
    void Constant(auto&&...) {}
    void Constructor(auto&&...) {}

private:
    template <class Base>
    void Option(BaseClass<Base>) {
        static_assert(std::derived_from<T, Base> && !std::same_as<T, Base>);
        info_.base = &RegisterType<Base>();
        // The cast goes through T because a base part may lie at another address than the whole
        // object, which a void pointer cannot tell.
        info_.toBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
    }
    void Option(auto) {}

    template <class Member>
    void Add(std::string_view name, auto getter, auto setter) {
        info_.members.push_back({name,
                                 [setter](void* instance, const Source& value) {
                                     std::invoke(setter, *static_cast<T*>(instance), Load<Member>(value));
                                 },
                                 [getter, setter](void* from, void* to, const Copies& copies) {
                                     // A copy is written through the setter too, so whatever the
                                     // setter does besides storing also happens for the copied
                                     // object.
                                     std::invoke(setter, *static_cast<T*>(to),
                                                 CopyOf<Member>(std::invoke(getter, *static_cast<T*>(from)), copies));
                                 }});
    }

    template <class Self, class... Parameter>
    void AddOperation(std::string_view name, auto method, TypeList<Self, Parameter...>) {
        static_assert(sizeof...(Parameter) <= 1, "an operation for templates takes one argument at most");
        info_.operations.push_back({name, [method](void* instance, [[maybe_unused]] const Value& argument) {
                                        // The pack holds one parameter or none; with none it
                                        // expands to nothing and the message's argument is
                                        // ignored.
                                        std::invoke(method, *static_cast<T*>(instance),
                                                    ArgumentAs<std::remove_cvref_t<Parameter>>(argument)...);
                                    }});
    }

    TypeInfo& info_;
};

/// Makes a described class and its bases known to templates, messages and look-ups by type. Repeating it is harmless.
template <class T>
const TypeInfo& RegisterType() {
    TypeInfo& info = typeInfoOf<T>;
    // An empty name marks a class not yet recorded. Describe sets the name, so a second call adds
    // no member twice.
    if (info.name.empty()) {
        TypeRecorder<T> recorder(info);
        T::Describe(recorder);
        TypeInfo::Register(info, typeid(T));
    }
    return info;
}

/// Registers the classes of a folder's list. Its enumerations and callback types concern scripts only.
template <class... Types>
void RegisterTypes(TypeList<Types...>) {
    const auto registerOne = []<class T>(TypeList<T>) {
        if constexpr (Described<T>) RegisterType<T>();
    };
    (registerOne(TypeList<Types>()), ...);
}

} // namespace tarsk::engine
