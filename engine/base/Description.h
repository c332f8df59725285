#pragma once

#include <cstddef>
#include <type_traits>

/// A class lists its members once, beside itself, in `static void Describe(auto& type)`. Template loading, copying,
/// messages, the script binding, the object inspector and the script reference are all readers of that list.
///
/// The first line names the class:
///     type.Class("Engine.Camera", Extends<Component>);  // add `ForTemplates` when scripts cannot import it
///     type.Class("LoginRecord");                        // not an engine object: scripts share it by shared_ptr
///     type.Library("Debugger");                         // static operations only, on a plain table
///
/// Members follow. Each may end in `ForTemplates`, `ForScripts` or `ForBoth`:
///     type.Field("speed", &T::speed);                   // for both, if a template can hold such a value
///     type.Property("width", &T::Width, &T::SetWidth);  // for scripts; without the setter it is read-only
///     type.Method("Play", &T::Play);                    // for scripts; a name listed twice is overloaded
///     type.Method("Play", &T::Play, Omittable{1});      // scripts may leave out the last argument
/// A method for templates takes at most one plain argument, and can be named by a message or a template's callback.
/// Wherever a member function stands, a lambda without captures may, with `T&` as its first parameter.
///
/// These are for scripts only. A pointer to a non-static member in a static one applies to `T::Current()`.
///     type.StaticField("UserId", &T::UserId);
///     type.StaticProperty("time", &T::Time);
///     type.StaticMethod("Find", &T::Find);
///     type.Constant("configFile", "config.cfg");
///     type.Constructor(Taking<int, std::string>);       // or a function that returns the new instance
///
/// A parameter `T&` refuses nil; `T*`, `Handle<T>`, `std::shared_ptr<T>`, `std::optional<T>` and callbacks take it.
/// docs/architecture.md lists how each type crosses into templates and scripts.
namespace tarsk::engine {

template <bool Templates, bool Scripts>
struct Audience {
    static constexpr bool kTemplates = Templates;
    static constexpr bool kScripts = Scripts;
};
inline constexpr Audience<true, false> ForTemplates;
inline constexpr Audience<false, true> ForScripts;
inline constexpr Audience<true, true> ForBoth;

template <class Base>
struct BaseClass {};
template <class Base>
inline constexpr BaseClass<Base> Extends;

template <class... Types>
struct TypeList {};
template <class... Parameters>
inline constexpr TypeList<Parameters...> Taking;

/// How many trailing arguments a script may leave out. Each is then zero, false, empty or none.
struct Omittable {
    int count = 0;
    static constexpr bool kTemplates = false;
    static constexpr bool kScripts = true;
};

/// Picks one of several overloads by its parameters: `Overload<int>(&T::Play)`.
template <class... Parameters>
struct OverloadPicker {
    template <class Result>
    constexpr auto operator()(Result (*function)(Parameters...)) const {
        return function;
    }
    template <class Result, class Class>
    constexpr auto operator()(Result (Class::*method)(Parameters...)) const {
        return method;
    }
    template <class Result, class Class>
    constexpr auto operator()(Result (Class::*method)(Parameters...) const) const {
        return method;
    }
};
template <class... Parameters>
inline constexpr OverloadPicker<Parameters...> Overload;

template <class T>
concept Described = std::is_class_v<T> && requires {
    &T::template Describe<TypeList<>>;
};

/// The result and parameters of a function, a lambda or a member function, whose object counts as the first.
template <class Function>
struct Signature;

template <class R, class... Args, bool NoThrow>
struct Signature<R (*)(Args...) noexcept(NoThrow)> {
    using Result = R;
    using Parameters = TypeList<Args...>;
};
template <class R, class Class, class... Args, bool NoThrow>
struct Signature<R (Class::*)(Args...) noexcept(NoThrow)> : Signature<R (*)(Class&, Args...)> {};
template <class R, class Class, class... Args, bool NoThrow>
struct Signature<R (Class::*)(Args...) const noexcept(NoThrow)> : Signature<R (*)(Class&, Args...)> {};
template <class Lambda>
struct Signature : Signature<decltype(+std::declval<Lambda>())> {};

} // namespace tarsk::engine
