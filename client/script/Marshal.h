/*
 * Carries values across the border between host code and scripts, choosing a specialization of one
 * template at compile time for each host type. Engine objects, records, callbacks and arrays
 * travel inside a `Box` that pairs an address with a `TypeInfo`; vectors, colours, rays and the
 * like are rebuilt by script-side constructors; numbers, text and maps become plain script values.
 * A call into a script packs its arguments in a tuple, pushes them in order and converts the first
 * result back. A call from a script reads each argument into a holder, which has to stay alive
 * until the member returns, since `Parameter` may pass on a reference or a view into it.
 */
#pragma once

#include "client/script/Interpreter.h"
#include "client/script/LuaScriptError.h"
#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/RegisterType.h"

#include <cfloat>
#include <map>

/// How host values become script values and back. `Marshal<T>` has `Push`, `Read` (which raises a script error for
/// a value it cannot take) and `Is` (which tells overloads apart, and raises nothing). docs/architecture.md lists what
/// each type becomes.
namespace tarsk::script {

// Declared but not defined, so a type that has no specialization below stops the build instead of
// crossing in some default form.
template <class T>
struct Marshal;

// The specializations are written for unqualified types, so const and references come off before
// one is looked up.
template <class T>
using Bare = std::remove_cvref_t<T>;

template <class T>
concept EngineObject = std::derived_from<T, engine::Object>;

// Recognises a callback type by its shape, a `kName` and a nested `Member`, not by a base class. A
// type that gains both matches `Marshal<D>` below.
template <class T>
concept IsDelegate = requires {
    T::kName;
    typename T::Member;
};

// Leaves engine objects out so that a described engine object matches only the by-reference form
// of `Marshal<T>` and is not copied as a record.
template <class T>
concept Record = engine::Described<T> && !EngineObject<T>;

template <class T>
struct IsHandleType : std::false_type {};
template <class T>
struct IsHandleType<engine::Handle<T>> : std::true_type {};

/// What names a class in "{0} expected, got {1}".
template <class T>
const engine::TypeInfo& ClassInfo() {
    if constexpr (engine::Described<T>) {
        return engine::RegisterType<T>();
    } else {
        return engine::TypeOf<T>();
    }
}

/// The stand-in class of a type that has no description of its own, named once.
template <class T>
const engine::TypeInfo& NamedInfo(std::string_view name) {
    // The first name given stays. What tells two types apart is the address of their info, not its
    // text: each vector type is named "Array" here, yet a box of a `std::vector<int>` does not
    // pass for a `std::vector<float>`, because each has its own info.
    engine::TypeInfo& info = engine::typeInfoOf<T>;
    if (info.name.empty()) info.name = name;
    return info;
}

// Readers go on to dereference the pointer they have just tested, which is sound only because this
// does not return.
[[noreturn]] void RaiseExpected(lua_State* L, int index, std::string_view expected);

// ---- Objects ---------------------------------------------------------------------------------------------------

/// Pushes an engine object by handle: nil when it is null or destroyed.
template <EngineObject T>
void PushObject(lua_State* L, T* object) {
    if (!object || object->IsDestroyed()) {
        lua_pushnil(L);
        return;
    }
    // Scripts have no notion of const, so a const object is boxed like any other.
    engine::Object* base = const_cast<Bare<T>*>(object);
    // Casting to `void*` gives the start of the most derived object. One object reached through
    // two different base pointers therefore has one address, and finds the same cached box.
    void* address = dynamic_cast<void*>(base);
    const engine::TypeInfo* type = base->Type();
    // With no exact type at hand, the static class is used and the address goes back to the `T`
    // part. Type and address have to change together, because later casts start from the address
    // as being of that type.
    if (!type) {
        type = &ClassInfo<Bare<T>>();
        address = const_cast<Bare<T>*>(object);
    }
    // A box already made for this address and type is reused, so a script gets the same value for
    // the same object.
    if (PushCached(L, address, type)) return;
    PushObjectMetatable(L, *type);
    Box box;
    box.type = type;
    box.address = address;
    box.object = base;
    box.isObject = true;
    PushBox(L, std::move(box), address);
}

/// Pushes a shared record; the script shares it.
template <class T>
void PushShared(lua_State* L, const std::shared_ptr<T>& shared) {
    // An empty pointer is nil to the script, so no box holds a null record.
    if (!shared) {
        lua_pushnil(L);
        return;
    }
    const engine::TypeInfo* type = &ClassInfo<Bare<T>>();
    void* address = const_cast<Bare<T>*>(shared.get());
    // Only a polymorphic record can tell its exact class at run time. When that class is known,
    // the box takes both its info and the address of the whole object; otherwise both stay those
    // of `T`, so that the pair still matches.
    if constexpr (std::is_polymorphic_v<T>) {
        if (const engine::TypeInfo* exact = engine::TypeInfo::Find(typeid(*shared))) {
            type = exact;
            address = dynamic_cast<void*>(const_cast<Bare<T>*>(shared.get()));
        }
    }
    if (PushCached(L, address, type)) return;
    PushObjectMetatable(L, *type);
    Box box;
    box.type = type;
    box.address = address;
    // The box takes a share in the ownership, so the record lives at least as long as the box and
    // its address cannot be reused for another record in the meantime.
    box.shared = std::const_pointer_cast<Bare<T>>(shared);
    PushBox(L, std::move(box), address);
}

/// Pushes a copy of a record; every push is a new one. A record that cannot be copied is a service of the
/// application, which outlives every script runtime, and goes by reference.
template <class T>
void PushCopy(lua_State* L, const T& value) {
    // This box gets neither a shared owner nor an object handle, so it keeps nothing alive and
    // rests on the record outliving it. The address is stable, so this form can be cached.
    if constexpr (!std::is_copy_constructible_v<T>) {
        void* address = const_cast<T*>(&value);
        if (PushCached(L, address, &ClassInfo<T>())) return;
        PushObjectMetatable(L, ClassInfo<T>());
        Box box;
        box.type = &ClassInfo<T>();
        box.address = address;
        PushBox(L, std::move(box), address);
    } else {
        // The copy belongs to the box alone. What a script changes in it does not reach the host's
        // `value`.
        auto copy = std::make_shared<T>(value);
        PushObjectMetatable(L, ClassInfo<T>());
        Box box;
        box.type = &ClassInfo<T>();
        box.address = copy.get();
        box.shared = std::move(copy);
        // The null address keeps the box out of the cache, in contrast to the two forms above,
        // which pass their address.
        PushBox(L, std::move(box), nullptr);
    }
}

/// The object of class `T` at `index`: none for nil and for a destroyed engine object. One of another class is an
/// error.
template <class T>
T* ReadObject(lua_State* L, int index) {
    // Nil is settled before the box is looked up, since nil has no box and would otherwise be
    // reported as a wrong type.
    if (lua_isnil(L, index)) return nullptr;
    const Box* box = ToBox(L, index);
    const engine::TypeInfo& wanted = ClassInfo<T>();
    if (!box) RaiseExpected(L, index, wanted.name);
    // A destroyed object reads as nil; a parameter that refuses nil says so.
    void* address = box->Get();
    if (!address) return nullptr;
    // The cast goes from the class the box was made with to the wanted one and may move the
    // pointer, so the result is used from here on and not `address`.
    void* cast = box->type->Cast(address, wanted);
    if (!cast) RaiseExpected(L, index, wanted.name);
    return static_cast<T*>(cast);
}

// Nil and a destroyed object both give false here, although `ReadObject` reads both as null. Forms
// that allow nil add their own test for it.
template <class T>
bool IsObject(lua_State* L, int index) {
    const Box* box = ToBox(L, index);
    return box && box->Get() && box->type->Cast(box->Get(), ClassInfo<T>());
}

/// The target of a member call: the class's name in "{0} expected, got nil" when it is missing or destroyed.
template <class T>
T& ReadSelf(lua_State* L, std::string_view className) {
    // The target of a member call is the first argument, hence the fixed index 1.
    const Box* box = ToBox(L, 1);
    void* address = box ? box->Get() : nullptr;
    void* cast = address ? box->type->Cast(address, ClassInfo<T>()) : nullptr;
    if (!cast) {
        // A live object of another class, or a value such as a number that is no box at all, is
        // reported by what it is. What remains is nil or a box whose object is gone, and both are
        // reported as nil.
        if (address || (!box && !lua_isnil(L, 1))) RaiseExpected(L, 1, className);
        RaiseError(L, fmt::format("{} expected, got nil", className));
    }
    return *static_cast<T*>(cast);
}

// ---- Plain values ------------------------------------------------------------------------------------------------

template <>
struct Marshal<bool> {
    using Holder = bool;
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
    static bool Read(lua_State* L, int index) {
        // There is no script truthiness here: nil and 0 are errors, not false and true.
        if (lua_type(L, index) != LUA_TBOOLEAN) RaiseTypeError(L, index, "boolean");
        return lua_toboolean(L, index) != 0;
    }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }
};

/// Script numbers are doubles. Reading truncates towards zero and saturates; NaN gives 0. Floats saturate to infinity.
template <class T>
requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)struct Marshal<T> {
    using Holder = T;
    // A double holds whole numbers exactly only up to 2^53, so a larger 64-bit integer may be
    // rounded: 9007199254740993 arrives as 9007199254740992.
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static T Read(lua_State* L, int index) {
        // The interpreter also counts numeric text as a number, so "12" reads as 12. `Is` is
        // stricter and wants a real number, which lets an overload taking text win for "12".
        if (!lua_isnumber(L, index)) RaiseTypeError(L, index, "number");
        const double number = lua_tonumber(L, index);
        if constexpr (std::floating_point<T>) {
            // Converting a double outside the range of a float is undefined, so the limits are
            // tested first: 1e39 becomes infinity. NaN fails both comparisons and stays NaN.
            if constexpr (sizeof(T) < sizeof(double)) {
                if (number > FLT_MAX) return std::numeric_limits<T>::infinity();
                if (number < -FLT_MAX) return -std::numeric_limits<T>::infinity();
            }
            return static_cast<T>(number);
        } else {
            return engine::Truncate<T>(number);
        }
    }
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
};

std::string ReadText(lua_State* L, int index);
bool IsText(lua_State* L, int index);

template <>
struct Marshal<std::string> {
    using Holder = std::string;
    // The length is passed along, so text with zero bytes inside arrives whole.
    static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
    static std::string Read(lua_State* L, int index) { return ReadText(L, index); }
    static bool Is(lua_State* L, int index) { return IsText(L, index); }
};

// Inherits `Read` and its `std::string` holder: the text is owned on the host side while a member
// looks at it, and does not depend on the script's string staying alive.
template <>
struct Marshal<std::string_view> : Marshal<std::string> {
    static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
};

// Goes to scripts only: there is no `Read` and no `Holder`, so a parameter of this type does not
// build. The text ends at its first zero byte, and a null pointer becomes nil.
template <>
struct Marshal<const char*> {
    static void Push(lua_State* L, const char* value) { value ? lua_pushstring(L, value) : lua_pushnil(L); }
};

// Lets a string literal be pushed directly, since its type is an array and not a pointer.
template <std::size_t N>
struct Marshal<char[N]> : Marshal<const char*> {};

template <>
struct Marshal<engine::Value> {
    using Holder = engine::Value;
    static void Push(lua_State* L, const engine::Value& value);
    static engine::Value Read(lua_State* L, int index);
    // Accepts whatever is there, so a parameter of this type cannot help to tell two overloads
    // apart.
    static bool Is(lua_State*, int) { return true; }
};

template <>
struct Marshal<LuaStringBuffer> {
    using Holder = LuaStringBuffer;
    static void Push(lua_State* L, const LuaStringBuffer& value);
    static LuaStringBuffer Read(lua_State* L, int index);
    // Nil counts as a match here, unlike for `std::string_view` and the number types, where the
    // tests differ in strictness. A number does not match, although the interpreter could turn it
    // into text.
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || lua_type(L, index) == LUA_TSTRING; }
};

template <>
struct Marshal<LuaFunctionRef> {
    using Holder = LuaFunctionRef;
    static void Push(lua_State* L, const LuaFunctionRef& value) { value.Push(L); }
    static LuaFunctionRef Read(lua_State* L, int index) {
        // Nil is a valid way to pass no function, and gives an empty handle.
        if (lua_isnil(L, index)) return {};
        // The test is on the value's type, so a table that can be called through its metatable is
        // refused.
        if (!lua_isfunction(L, index)) RaiseTypeError(L, index, "function");
        return LuaFunctionRef(L, index);
    }
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || lua_isfunction(L, index); }
};

template <>
struct Marshal<LuaTableRef> {
    using Holder = LuaTableRef;
    static void Push(lua_State* L, const LuaTableRef& value) { value.Push(L); }
    static LuaTableRef Read(lua_State* L, int index) {
        // As with functions, nil gives an empty handle and not an error.
        if (lua_isnil(L, index)) return {};
        if (!lua_istable(L, index)) RaiseTypeError(L, index, "table");
        return LuaTableRef(L, index);
    }
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || lua_istable(L, index); }
};

template <>
struct Marshal<LuaValue> {
    using Holder = LuaValue;
    static void Push(lua_State* L, const LuaValue& value);
    static LuaValue Read(lua_State* L, int index);
    static bool Is(lua_State*, int) { return true; }
};

template <class T>
struct Marshal<std::optional<T>> {
    using Holder = std::optional<T>;
    static void Push(lua_State* L, const std::optional<T>& value) {
        if (value) {
            Marshal<T>::Push(L, *value);
        } else {
            lua_pushnil(L);
        }
    }
    static std::optional<T> Read(lua_State* L, int index) {
        // Nil is caught before the inner type sees it, so even a type that raises on nil, such as
        // a number, can be left out. For an optional pointer this means no value, not a null
        // pointer.
        if (lua_isnil(L, index)) return std::nullopt;
        // The inner `Read` may give a holder that differs from `T`, so the result is converted
        // explicitly.
        return T(Marshal<T>::Read(L, index));
    }
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || Marshal<T>::Is(L, index); }
};

// ---- Value types as script tables ------------------------------------------------------------------------------

/// Reads the numbers that a script-side reader ("Vector3.Get" and the others) gives for the value at `index`.
void ReadNumbers(lua_State* L, int index, int reader, const char* className, float* numbers, int count);
/// Whether the value at `index` is a table of that script-side class.
bool IsScriptClass(lua_State* L, int index, const char* className);
/// Pushes a script-side constructor ("Vector3.New" and the others) by its registry reference, then calls it with
/// the arguments pushed after it and leaves its one result.
void PushConstructor(lua_State* L, int constructor, const char* name);
// `arguments` has to equal the number of values pushed since `PushConstructor`. A nested value
// counts as one, because its own constructor call has already replaced its numbers by a single
// result.
void CallConstructor(lua_State* L, int arguments);

template <>
struct Marshal<engine::Vector2> {
    using Holder = engine::Vector2;
    static void Push(lua_State* L, engine::Vector2 value) {
        // The constructor goes onto the stack before its arguments, as the interpreter's calling
        // order demands; the other value types below follow the same three steps.
        PushConstructor(L, InterpreterOf(L).packVec2, "Vector2.New");
        lua_pushnumber(L, value.x);
        lua_pushnumber(L, value.y);
        CallConstructor(L, 2);
    }
    static engine::Vector2 Read(lua_State* L, int index) {
        float n[2];
        // The count given here has to match the size of `n`, since the numbers are written through
        // a bare pointer.
        ReadNumbers(L, index, InterpreterOf(L).unpackVec2, "Vector2", n, 2);
        return {n[0], n[1]};
    }
    static bool Is(lua_State* L, int index) { return IsScriptClass(L, index, "Vector2"); }
};

template <>
struct Marshal<engine::Vector3> {
    using Holder = engine::Vector3;
    static void Push(lua_State* L, engine::Vector3 value) {
        PushConstructor(L, InterpreterOf(L).packVec3, "Vector3.New");
        lua_pushnumber(L, value.x);
        lua_pushnumber(L, value.y);
        lua_pushnumber(L, value.z);
        CallConstructor(L, 3);
    }
    static engine::Vector3 Read(lua_State* L, int index) {
        float n[3];
        ReadNumbers(L, index, InterpreterOf(L).unpackVec3, "Vector3", n, 3);
        return {n[0], n[1], n[2]};
    }
    static bool Is(lua_State* L, int index) { return IsScriptClass(L, index, "Vector3"); }
};

template <>
struct Marshal<engine::Vector4> {
    using Holder = engine::Vector4;
    static void Push(lua_State* L, engine::Vector4 value) {
        PushConstructor(L, InterpreterOf(L).packVec4, "Vector4.New");
        for (int i = 0; i < 4; ++i) lua_pushnumber(L, value[i]);
        CallConstructor(L, 4);
    }
    static engine::Vector4 Read(lua_State* L, int index) {
        float n[4];
        ReadNumbers(L, index, InterpreterOf(L).unpackVec4, "Vector4", n, 4);
        return {n[0], n[1], n[2], n[3]};
    }
    static bool Is(lua_State* L, int index) { return IsScriptClass(L, index, "Vector4"); }
};

template <>
struct Marshal<engine::Quaternion> {
    using Holder = engine::Quaternion;
    static void Push(lua_State* L, engine::Quaternion value) {
        PushConstructor(L, InterpreterOf(L).packQuat, "Quaternion.New");
        lua_pushnumber(L, value.x);
        lua_pushnumber(L, value.y);
        lua_pushnumber(L, value.z);
        lua_pushnumber(L, value.w);
        CallConstructor(L, 4);
    }
    static engine::Quaternion Read(lua_State* L, int index) {
        float n[4];
        ReadNumbers(L, index, InterpreterOf(L).unpackQuat, "Quaternion", n, 4);
        // Scripts keep x, y, z, w, while the engine's constructor takes w first. The identity
        // comes in as 0, 0, 0, 1 and is built as `Quaternion(1, 0, 0, 0)`. Passing the numbers
        // straight through would still compile and give a different rotation.
        return engine::Quaternion(n[3], n[0], n[1], n[2]);
    }
    static bool Is(lua_State* L, int index) { return IsScriptClass(L, index, "Quaternion"); }
};

template <>
struct Marshal<engine::Color> {
    using Holder = engine::Color;
    static void Push(lua_State* L, engine::Color value) {
        PushConstructor(L, InterpreterOf(L).packColor, "Color.New");
        lua_pushnumber(L, value.r);
        lua_pushnumber(L, value.g);
        lua_pushnumber(L, value.b);
        lua_pushnumber(L, value.a);
        CallConstructor(L, 4);
    }
    static engine::Color Read(lua_State* L, int index) {
        float n[4];
        ReadNumbers(L, index, InterpreterOf(L).unpackColor, "Color", n, 4);
        return {n[0], n[1], n[2], n[3]};
    }
    static bool Is(lua_State* L, int index) { return IsScriptClass(L, index, "Color"); }
};

/// "Ray.New" takes the direction first; "Ray.Get" gives the origin first.
template <>
struct Marshal<engine::Ray> {
    using Holder = engine::Ray;
    static void Push(lua_State* L, const engine::Ray& value) {
        PushConstructor(L, InterpreterOf(L).packRay, "Ray.New");
        Marshal<engine::Vector3>::Push(L, value.direction);
        Marshal<engine::Vector3>::Push(L, value.origin);
        CallConstructor(L, 2);
    }
    static engine::Ray Read(lua_State* L, int index) {
        float n[6];
        ReadNumbers(L, index, InterpreterOf(L).unpackRay, "Ray", n, 6);
        // Origin from the first three numbers, direction from the last three: 1, 2, 3, 0, 0, 1 is
        // a ray that starts at (1, 2, 3) and points along z. `Push` has the reverse order, so the
        // two cannot be made to mirror each other.
        return {{n[0], n[1], n[2]}, {n[3], n[4], n[5]}};
    }
    static bool Is(lua_State* L, int index) { return IsScriptClass(L, index, "Ray"); }
};

template <>
struct Marshal<engine::Bounds> {
    using Holder = engine::Bounds;
    static void Push(lua_State* L, const engine::Bounds& value) {
        PushConstructor(L, InterpreterOf(L).packBounds, "Bounds.New");
        // Centre before size, the same order in which `Read` takes its six numbers.
        Marshal<engine::Vector3>::Push(L, value.center);
        Marshal<engine::Vector3>::Push(L, value.size);
        CallConstructor(L, 2);
    }
    static engine::Bounds Read(lua_State* L, int index) {
        float n[6];
        ReadNumbers(L, index, InterpreterOf(L).unpackBounds, "Bounds", n, 6);
        return {{n[0], n[1], n[2]}, {n[3], n[4], n[5]}};
    }
    static bool Is(lua_State* L, int index) { return IsScriptClass(L, index, "Bounds"); }
};

/// Touches and ray hits go to scripts only.
template <>
struct Marshal<engine::Touch> {
    // The seven arguments are matched by position alone, so their order is part of the agreement
    // with the script's constructor. With no `Read` or `Is`, a touch cannot be a parameter.
    static void Push(lua_State* L, const engine::Touch& touch) {
        PushConstructor(L, InterpreterOf(L).packTouch, "Touch.New");
        lua_pushinteger(L, touch.fingerId);
        Marshal<engine::Vector2>::Push(L, touch.position);
        Marshal<engine::Vector2>::Push(L, touch.startPosition);
        Marshal<engine::Vector2>::Push(L, touch.deltaPosition);
        lua_pushnumber(L, touch.deltaTime);
        lua_pushinteger(L, touch.tapCount);
        // The phase crosses as its bare number, not as the enumeration value that `PushEnum` would
        // give.
        lua_pushinteger(L, static_cast<int>(touch.phase));
        CallConstructor(L, 7);
    }
};

template <>
struct Marshal<engine::RaycastHit> {
    static void Push(lua_State* L, const engine::RaycastHit& hit) {
        PushConstructor(L, InterpreterOf(L).packRaycastHit, "Raycast.New");
        // A hit whose collider is gone still crosses, with nil in this place.
        PushObject(L, hit.collider.Get());
        lua_pushnumber(L, hit.distance);
        Marshal<engine::Vector3>::Push(L, hit.normal);
        Marshal<engine::Vector3>::Push(L, hit.point);
        // Holds the fifth place, so that the transform arrives as the sixth argument. Dropping it
        // would shift the transform down by one.
        lua_pushnil(L);
        // The transform is reached through the collider, so the handle is tested before it is
        // dereferenced.
        if (hit.collider) {
            PushObject(L, &hit.collider->GetTransform());
        } else {
            lua_pushnil(L);
        }
        CallConstructor(L, 6);
    }
};

// ---- Enumerations, types and callbacks ------------------------------------------------------------------------

template <engine::DescribedEnum E>
const engine::TypeInfo& EnumInfo() {
    return NamedInfo<E>(engine::EnumOf<E>().name);
}

/// Pushes the one script value of an enumeration's value.
void PushEnum(lua_State* L, const engine::TypeInfo& info, const engine::EnumType& type, int value);
/// The value of an enumeration at `index`: one of its values, or a number.
int ReadEnum(lua_State* L, int index, const engine::TypeInfo& info);
bool IsEnum(lua_State* L, int index, const engine::TypeInfo& info);

template <engine::DescribedEnum E>
struct Marshal<E> {
    using Holder = E;
    static void Push(lua_State* L, E value) {
        PushEnum(L, EnumInfo<E>(), engine::EnumOf<E>(), static_cast<int>(value));
    }
    // `ReadEnum` also takes a number, so the result is a cast of whatever integer it gives back.
    static E Read(lua_State* L, int index) { return static_cast<E>(ReadEnum(L, index, EnumInfo<E>())); }
    static bool Is(lua_State* L, int index) { return IsEnum(L, index, EnumInfo<E>()); }
};

/// What `GetClassType` gives.
void PushType(lua_State* L, const engine::TypeInfo& type);
/// A type object or a class table.
const engine::TypeInfo* ToType(lua_State* L, int index);

// Read as a pointer, because descriptions are compared by address and not copied. `Parameter`
// turns the pointer back into a reference for members that take one.
template <>
struct Marshal<engine::TypeInfo> {
    using Holder = const engine::TypeInfo*;
    static void Push(lua_State* L, const engine::TypeInfo& type) { PushType(L, type); }
    static const engine::TypeInfo* Read(lua_State* L, int index) {
        const engine::TypeInfo* type = ToType(L, index);
        // Nil is refused along with everything else that names no type, so `Read` does not return
        // null.
        if (!type) RaiseError(L, fmt::format("Type expected, got {}", TypeNameAt(L, index)));
        return type;
    }
    static bool Is(lua_State* L, int index) { return ToType(L, index) != nullptr; }
};

/// Calls a script function with host arguments, and converts its first result. A failure throws `LuaScriptError`;
/// a function of a closed runtime logs a warning and gives the default result.
class ScriptCall {
public:
    using Pusher = int (*)(lua_State* L, const void* arguments);
    using Taker = void (*)(lua_State* L, int first, int count, void* result);

    /// `count` is how many values `push` pushes; without room for them the call fails as the host's "Lua stack
    /// overflow". `reportStatus` also logs the interpreter's status of a failed call, as callbacks and the per-frame
    /// update do.
    static void Run(const LuaFunctionRef& function, int count, Pusher push, const void* arguments, Taker take,
                    void* result, bool reportStatus);
};

// Like `RaiseExpected`, this does not return, and the conversion after it depends on that.
[[noreturn]] void RaiseResultError(lua_State* L, int index, std::string_view expected);

// The typed half of a call into scripts. It hides the argument and result types behind two plain
// function pointers and `void*`, so that `ScriptCall::Run` can be one ordinary function and not a
// template.
template <class R, class... Args>
R CallScript(const LuaFunctionRef& function, Args... args) {
    // Lives on this frame, which is enough because `Run` has finished with the arguments before
    // this function returns.
    const std::tuple<Args...> arguments(args...);
    const ScriptCall::Pusher push = [](lua_State* L, const void* packed) {
        // The fold over the comma pushes from left to right, so the script sees the arguments in
        // the host's order.
        std::apply([&](const Args&... each) { (Marshal<Bare<Args>>::Push(L, each), ...); },
                   *static_cast<const std::tuple<Args...>*>(packed));
        return static_cast<int>(sizeof...(Args));
    };
    if constexpr (std::is_void_v<R>) {
        // No taker and nowhere to put a result: whatever the script returns is left alone.
        ScriptCall::Run(function, sizeof...(Args), push, &arguments, nullptr, nullptr, true);
    } else {
        // Stays empty when the script was not called at all, which is how that case is told from a
        // real result.
        std::optional<R> result;
        ScriptCall::Run(
            function, sizeof...(Args), push, &arguments,
            [](lua_State* L, int first, int count, void* out) {
                // The result is tested with `Is`, which is stricter than `Read`: a script that
                // returns "5" where the host wants an int fails here, although `Read` would have
                // turned the text into 5. No result at all is named separately, since there is no
                // value to describe.
                if (count == 0 || !Marshal<Bare<R>>::Is(L, first) || (lua_isnil(L, first) && std::is_arithmetic_v<R>)) {
                    RaiseResultError(L, first, count == 0 ? "a result" : "its type");
                }
                static_cast<std::optional<R>*>(out)->emplace(Marshal<Bare<R>>::Read(L, first));
            },
            &result, true);
        // `R` needs a default constructor for this, even where scripts always return something.
        return result ? std::move(*result) : R();
    }
}

/// Wraps a script function as a callback member.
template <class D, class R, class... Args>
D WrapFunction(LuaFunctionRef function, std::type_identity<R(Args...)>) {
    // The callback owns the handle, so the script function stays referenced for as long as the
    // callback or a copy of it exists.
    return D([function = std::move(function)](Args... args) -> R {
        // The types are named explicitly, since deduction would drop references and copy what the
        // callback receives by reference.
        return CallScript<R, Args...>(function, std::forward<Args>(args)...);
    });
}

// Recovers the call signature that a callback type was declared with. Only `engine::Delegate` has
// one, so for other types the build stops here.
template <class D>
struct DelegateSignature;
template <engine::Literal Name, class R, class... Args>
struct DelegateSignature<engine::Delegate<Name, R(Args...)>> {
    using Type = R(Args...);
};

/// Makes the metatable of a callback type when it is missing, and pushes it.
template <class D>
void PushDelegateMetatable(lua_State* L);

template <IsDelegate D>
const engine::TypeInfo& DelegateInfo() {
    return NamedInfo<D>(D::kName);
}

template <IsDelegate D>
struct Marshal<D> {
    using Holder = D;
    static void Push(lua_State* L, const D& value) {
        PushDelegateMetatable<D>(L);
        // Each push makes a box around its own copy, and the null address below keeps it out of
        // the cache. Pushing one callback twice gives two boxes.
        auto copy = std::make_shared<D>(value);
        Box box;
        box.type = &DelegateInfo<D>();
        box.address = copy.get();
        box.shared = std::move(copy);
        PushBox(L, std::move(box), nullptr);
    }
    /// A function is wrapped into a new callback; nil gives an empty one.
    static D Read(lua_State* L, int index) {
        if (lua_isnil(L, index)) return {};
        if (lua_isfunction(L, index)) {
            // Reading the same function twice makes two separate callbacks, each with its own
            // handle.
            return WrapFunction<D>(LuaFunctionRef(L, index), std::type_identity<typename DelegateSignature<D>::Type>());
        }
        const Box* box = ToBox(L, index);
        // The info has to be the very same one: callback types do not convert into each other,
        // even when their signatures agree.
        if (!box || box->type != &DelegateInfo<D>()) RaiseExpected(L, index, D::kName);
        return *static_cast<const D*>(box->address);
    }
    static bool Is(lua_State* L, int index) {
        if (lua_isnil(L, index) || lua_isfunction(L, index)) return true;
        const Box* box = ToBox(L, index);
        return box && box->type == &DelegateInfo<D>();
    }
};

// ---- Objects and records by the form they cross in ---------------------------------------------------------------

template <EngineObject T>
struct Marshal<T*> {
    using Holder = T*;
    // By pointer, an engine object may be absent: null and destroyed both go out as nil, and nil
    // comes in as null.
    static void Push(lua_State* L, T* value) { PushObject(L, value); }
    static T* Read(lua_State* L, int index) { return ReadObject<Bare<T>>(L, index); }
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || IsObject<Bare<T>>(L, index); }
};

template <EngineObject T>
struct Marshal<engine::Handle<T>> {
    using Holder = engine::Handle<T>;
    static void Push(lua_State* L, const engine::Handle<T>& value) { PushObject(L, value.Get()); }
    // The handle is made from the pointer just read, so a host that stores it can notice when the
    // object is destroyed later.
    static engine::Handle<T> Read(lua_State* L, int index) { return ReadObject<T>(L, index); }
    static bool Is(lua_State* L, int index) { return Marshal<T*>::Is(L, index); }
};

/// An engine object by reference: it may not be nil.
template <EngineObject T>
struct Marshal<T> {
    using Holder = T*;
    static void Push(lua_State* L, const T& value) { PushObject(L, &value); }
    static T* Read(lua_State* L, int index) {
        T* object = ReadObject<T>(L, index);
        // A destroyed object ends up here too, because `ReadObject` gives null for it. The pointer
        // returned is therefore not null, and `Parameter` dereferences it without another test.
        if (!object) RaiseError(L, fmt::format("{} expected, got nil", ClassInfo<T>().name));
        return object;
    }
    static bool Is(lua_State* L, int index) { return IsObject<T>(L, index); }
};

template <class T>
requires Record<T> || std::is_class_v<T>
struct Marshal<std::shared_ptr<T>> {
    using Holder = std::shared_ptr<T>;
    static void Push(lua_State* L, const std::shared_ptr<T>& value) { PushShared(L, value); }
    static std::shared_ptr<T> Read(lua_State* L, int index) {
        T* object = ReadObject<Bare<T>>(L, index);
        if (!object) return nullptr;
        // Shares the box's ownership while pointing at the address that `ReadObject` gave, which
        // may be a base part at an offset. For a box that owns nothing, such as one made for a
        // record that cannot be copied, the result has a pointer but keeps nothing alive.
        return std::shared_ptr<T>(ToBox(L, index)->shared, object);
    }
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || IsObject<Bare<T>>(L, index); }
};

/// A described record crosses as a copy.
template <Record T>
struct Marshal<T> {
    using Holder = T;
    static void Push(lua_State* L, const T& value) { PushCopy(L, value); }
    // Hands back a copy, so what a member does to its argument stays out of the script's record.
    // The constraint removes this for records that cannot be copied; those are reached by pointer.
    static T Read(lua_State* L, int index) requires std::is_copy_constructible_v<T> {
        const T* value = ReadObject<T>(L, index);
        if (!value) RaiseError(L, fmt::format("{} expected, got nil", ClassInfo<T>().name));
        return *value;
    }
    static bool Is(lua_State* L, int index) { return IsObject<T>(L, index); }
};

// Pointers to anything but an engine object, for which the constrained form above wins. `Is` comes
// from the shared form, so nil is accepted.
template <class T>
struct Marshal<T*> : Marshal<std::shared_ptr<T>> {
    using Holder = T*;
    static void Push(lua_State* L, T* value) {
        if (value) {
            // A bare pointer says nothing about lifetime, so what it points at is pushed by value
            // where it can be copied.
            Marshal<Bare<T>>::Push(L, *value);
        } else {
            lua_pushnil(L);
        }
    }
    // Points straight into the box's record, without a copy: writes through it are seen by the
    // script, and it is good only while that box is alive.
    static T* Read(lua_State* L, int index) { return ReadObject<Bare<T>>(L, index); }
};

// ---- Collections ---------------------------------------------------------------------------------------------

/// What the array metatable needs of a vector of some element type.
struct ArrayAccess {
    // Every `vector` here is a `std::vector` whose element type only these three functions know,
    // so they may be used only on the box they came with. Indexes count from 0 and are not checked
    // against the size.
    std::size_t (*size)(const void* vector);
    void (*push)(lua_State* L, const void* vector, std::size_t index);
    /// Converts the value at `valueIndex` and stores it; false when the value does not fit.
    bool (*store)(lua_State* L, void* vector, std::size_t index, int valueIndex);
};

void PushArray(lua_State* L, Box box);
/// "invalid arguments to method: {0}, pos {1}", for a table argument at `position` with an entry of the wrong type.
[[noreturn]] void RaiseArrayEntryError(lua_State* L, int position);

/// Engine objects in an array are kept by handle, so that one destroyed afterwards reads as null.
template <class T>
struct ArrayElement {
    using Type = T;
};
// Constness is dropped, so arrays of `T*` and `const T*` are kept in the same form and can stand
// in for each other.
template <EngineObject T>
struct ArrayElement<T*> {
    using Type = engine::Handle<std::remove_const_t<T>>;
};

// Arrays of engine objects change form on the way: `std::vector<T*>` is stored as a vector of
// handles, and only that form is ever boxed. Other element types are boxed as they are.
template <class T>
struct Marshal<std::vector<T>> {
    using Holder = std::vector<T>;
    using Kept = typename ArrayElement<T>::Type;

    static void Push(lua_State* L, const std::vector<T>& value) {
        if constexpr (!std::is_same_v<Kept, T>) {
            // The kept form is its own element type, so this goes one level deep and then takes
            // the other branch.
            Marshal<std::vector<Kept>>::Push(L, std::vector<Kept>(value.begin(), value.end()));
        } else {
            PushKept(L, value);
        }
    }

    /// An array of the same kind, or a table with entries 1 to n.
    static std::vector<T> Read(lua_State* L, int index) {
        if constexpr (!std::is_same_v<Kept, T>) {
            // The box holds handles, not pointers, so it is compared with the info of the kept
            // vector and unpacked one by one.
            if (const Box* box = ToBox(L, index); box && box->type == &NamedInfo<std::vector<Kept>>("Array")) {
                std::vector<T> objects;
                for (const Kept& each : *static_cast<const std::vector<Kept>*>(box->address)) {
                    // A destroyed object becomes a null entry and is not skipped. An array of
                    // three whose second object is gone reads as three entries with null in the
                    // middle, so positions stay valid.
                    objects.push_back(each.Get());
                }
                return objects;
            }
        }
        return ReadKept(L, index);
    }
    static bool Is(lua_State* L, int index) {
        const Box* box = ToBox(L, index);
        return (box && box->type == &NamedInfo<std::vector<Kept>>("Array")) || IsKept(L, index);
    }

private:
    static void PushKept(lua_State* L, const std::vector<T>& value) {
        // One table per element type, with static storage, so the box can keep a bare pointer to
        // it.
        static constexpr ArrayAccess access{
            [](const void* vector) { return static_cast<const std::vector<T>*>(vector)->size(); },
            [](lua_State* S, const void* vector, std::size_t index) {
                Marshal<T>::Push(S, (*static_cast<const std::vector<T>*>(vector))[index]);
            },
            [](lua_State* S, void* vector, std::size_t index, int valueIndex) {
                // Types that only go to scripts, such as `RaycastHit`, have no `Is`. Their arrays
                // can be read by scripts, but each store is refused.
                if constexpr (requires { Marshal<T>::Is(S, valueIndex); }) {
                    // Testing first turns a wrong type into a false result, where `Read` would
                    // raise an error of its own.
                    if (!Marshal<T>::Is(S, valueIndex)) return false;
                    if constexpr (std::is_same_v<T, bool>) {
                        (*static_cast<std::vector<T>*>(vector))[index] = Marshal<T>::Read(S, valueIndex);
                    } else {
                        (*static_cast<std::vector<T>*>(vector))[index] = T(Marshal<T>::Read(S, valueIndex));
                    }
                    return true;
                } else {
                    return false;
                }
            }};
        // Scripts work on this copy: an entry they store does not change the host's vector.
        auto copy = std::make_shared<std::vector<T>>(value);
        Box box;
        box.type = &NamedInfo<std::vector<T>>("Array");
        box.address = copy.get();
        box.shared = std::move(copy);
        box.value = 0;
        box.access = &access;
        PushArray(L, std::move(box));
    }

    static std::vector<T> ReadKept(lua_State* L, int index) {
        if (const Box* box = ToBox(L, index); box && box->type == &NamedInfo<std::vector<T>>("Array")) {
            // Returns a copy, so the host's vector and the script's array go separate ways from
            // here.
            return *static_cast<const std::vector<T>*>(box->address);
        }
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            // Byte arrays may also be given as script text, zero bytes included: "AB" reads as 65,
            // 66.
            if (lua_type(L, index) == LUA_TSTRING) {
                std::size_t length = 0;
                const char* text = lua_tolstring(L, index, &length);
                return std::vector<T>(text, text + length);
            }
        }
        if (!lua_istable(L, index)) RaiseTypeError(L, index, "table");
        // The loop pushes entries, which would make an index counted from the top point at
        // something else. It is turned into one counted from the bottom: with three values on the
        // stack, -1 becomes 3. In a member call this is also the argument's position, which the
        // error message reports.
        const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
        std::vector<T> values;
        // This length and the raw reads below ignore metatables. In a table with gaps the length
        // may end at any gap, and a gap inside it is read as nil, which is an error for numbers
        // and a null entry for engine objects.
        const int count = static_cast<int>(lua_objlen(L, table));
        values.reserve(count);
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L, table, i);
            if constexpr (std::is_same_v<T, std::string>) {
                // A number is text to the interpreter too.
                if (!lua_isstring(L, -1)) RaiseArrayEntryError(L, table);
            } else if constexpr (requires { Marshal<T>::Is(L, -1); }) {
                // Tested before reading so that the error names the argument and not just a stack
                // slot. Types without `Is` skip the test.
                if (!Marshal<T>::Is(L, -1)) RaiseArrayEntryError(L, table);
            }
            values.push_back(T(Marshal<T>::Read(L, -1)));
            // Each entry is dropped before the next is fetched, so the stack does not grow with
            // the array.
            lua_pop(L, 1);
        }
        return values;
    }
    // A table matches without a look at its entries. Two overloads that differ only in the element
    // type, such as a list of ints and a list of strings, both accept any table, even an empty
    // one.
    static bool IsKept(lua_State* L, int index) {
        const Box* box = ToBox(L, index);
        return (box && box->type == &NamedInfo<std::vector<T>>("Array")) || lua_istable(L, index) ||
               (std::is_same_v<T, std::uint8_t> && lua_type(L, index) == LUA_TSTRING);
    }
};

/// Bytes that a member only looks at.
template <>
struct Marshal<engine::ByteView> : Marshal<engine::Bytes> {
    // The box must own its bytes, since the view may end with the call, so they are copied first.
    // Reading is inherited and gives owned bytes for the member to look at.
    static void Push(lua_State* L, engine::ByteView value) { Marshal<engine::Bytes>::Push(L, engine::ToBytes(value)); }
};

template <class T>
struct Marshal<std::map<std::string, T, std::less<>>> {
    using Map = std::map<std::string, T, std::less<>>;
    using Holder = Map;
    static void Push(lua_State* L, const Map& value) {
        // Makes room for all entries at once, so the table need not grow while it is filled.
        lua_createtable(L, 0, static_cast<int>(value.size()));
        for (const auto& [key, each] : value) {
            lua_pushlstring(L, key.data(), key.size());
            Marshal<T>::Push(L, each);
            // The key and the value lie above the table, which puts it at -3. The raw store takes
            // both off again.
            lua_rawset(L, -3);
        }
    }
    static Map Read(lua_State* L, int index) {
        if (!lua_istable(L, index)) RaiseTypeError(L, index, "table");
        // Made absolute because the traversal keeps a key on the stack the whole time.
        const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
        Map values;
        // A nil key asks the interpreter for the first entry.
        lua_pushnil(L);
        while (lua_next(L, table)) {
            // Entries under other keys are skipped unread, so { "a", x = "b" } gives just x. The
            // type is tested before the key is read as text, because converting a number key in
            // place would confuse `lua_next`. A value of the wrong type is not skipped: its `Read`
            // raises.
            if (lua_type(L, -2) == LUA_TSTRING) values.emplace(ReadText(L, -2), T(Marshal<T>::Read(L, -1)));
            // Takes off the value only; the key has to stay, as the next step continues from it.
            lua_pop(L, 1);
        }
        return values;
    }
    static bool Is(lua_State* L, int index) { return lua_istable(L, index); }
};

// The same map with the default ordering, converted entry by entry through the form above in both
// directions.
template <class T>
struct Marshal<std::map<std::string, T>> : Marshal<std::map<std::string, T, std::less<>>> {
    using Holder = std::map<std::string, T>;
    static void Push(lua_State* L, const std::map<std::string, T>& value) {
        Marshal<std::map<std::string, T, std::less<>>>::Push(L, {value.begin(), value.end()});
    }
    static Holder Read(lua_State* L, int index) {
        auto values = Marshal<std::map<std::string, T, std::less<>>>::Read(L, index);
        return {values.begin(), values.end()};
    }
};

// ---- Parameters ----------------------------------------------------------------------------------------------

/// How a parameter of type `P` is read and handed on: `T&` of an engine object refuses nil, `std::string_view`
/// views a string that the holder keeps.
template <class P>
struct Parameter {
    using Type = Bare<P>;
    using Holder = typename Marshal<Type>::Holder;
    // Read and pass are two steps so that all arguments can be converted, and any error raised,
    // before the member is called.
    static Holder Read(lua_State* L, int index) { return Marshal<Type>::Read(L, index); }
    static bool Is(lua_State* L, int index) { return Marshal<Type>::Is(L, index); }
    // To be called once for each holder: the last branch moves the value out. The result can refer
    // to the holder, which therefore has to outlive the member call.
    static decltype(auto) Pass(Holder& holder) {
        // The holder is a pointer though the parameter is not, as for an engine object or a type
        // description. It can be dereferenced because those readers raise an error and do not
        // return null.
        if constexpr (std::is_pointer_v<Holder> && !std::is_pointer_v<Type>) {
            return static_cast<P>(*holder);
        } else if constexpr (std::is_same_v<Type, std::string_view>) {
            return std::string_view(holder);
        } else if constexpr (std::is_same_v<Type, engine::ByteView>) {
            return engine::ByteView(holder);
        } else if constexpr (std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>) {
            // A member that writes to such a parameter writes to the holder; nothing here carries
            // the change back to the script.
            return static_cast<P>(holder);
        } else {
            return std::move(holder);
        }
    }
};

// Takes all remaining arguments and not one index, so it has a holder but none of `Read`, `Is` and
// `Pass`. Code that walks the parameters has to ask `kTakesRest` before it uses those.
template <>
struct Parameter<engine::Values> {
    using Holder = engine::Values;
};
template <>
struct Parameter<const engine::Values&> : Parameter<engine::Values> {};

// True for the parameter by value and by reference alike, as the qualifiers are removed first.
template <class P>
inline constexpr bool kTakesRest = std::is_same_v<Bare<P>, engine::Values>;

/// Pushes a result; `T&` of an engine object pushes the object.
template <class R>
int PushResult(lua_State* L, R&& result) {
    using Type = Bare<R>;
    if constexpr (std::is_pointer_v<Type> && EngineObject<std::remove_pointer_t<Type>>) {
        // A null or destroyed object is pushed as nil, so there is a value on the stack in this
        // case too.
        PushObject(L, result);
    } else {
        Marshal<Type>::Push(L, result);
    }
    // The number of results, as a function called by the interpreter has to report it. It is 1
    // even for nil, because nil is also pushed.
    return 1;
}

} // namespace tarsk::script
