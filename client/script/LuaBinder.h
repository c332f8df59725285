#pragma once

#include "client/script/ScriptRecorder.h"

/// The table of names that scripts may import, and what each import binds. Start-up fills it through
/// client/bindings; a script's "import" binds a name at most once in each interpreter.
namespace tarsk::script {

using RegisterFunction = void (*)(lua_State* L);

/// The name that a class's full name is imported by: the engine's and the toolkit's classes by the part after that
/// namespace, every class with "_" for ".".
std::string ImportName(std::string_view fullName);

/// Adds a registration of the class at `fullName`; a name that has one keeps it.
void AddRegistration(const std::string& importName, std::string_view fullName, RegisterFunction registration);
/// The dotted path at which an import name's table lies.
std::string FullNameOf(std::string_view importName);
/// Whether `importName` has a registration.
bool HasRegistration(std::string_view importName);
/// Every import name, sorted.
std::vector<std::string> ImportNames();

/// Binds the class of that import name into `L`, once; an unknown name does nothing.
void Bind(lua_State* L, std::string_view importName);

/// A callback type's maker for the delegate factory: its key and the native function that wraps a script function.
void AddDelegateMaker(const std::string& key, lua_CFunction maker);
/// The factory's key of a callback type's full name: the engine's namespace left out, "_" for ".".
std::string DelegateKey(std::string_view fullName);

/// Makes sure that the nested tables of a dotted path exist, and leaves the last one on the stack.
void CreateTable(lua_State* L, std::string_view fullPath);
/// Gives the metatable at the top of the stack the finalizer of boxes.
void AddBoxCollector(lua_State* L);

template <class D, class R, class... Args>
int CallDelegate(lua_State* L, const D& callback, std::type_identity<R(Args...)>);
void BeginEnum(lua_State* L, const engine::TypeInfo& info);
void EndEnum(lua_State* L);

template <engine::DescribedEnum E>
void RegisterEnum(lua_State* L) {
    const engine::TypeInfo& info = EnumInfo<E>();
    BeginEnum(L, info);
    for (const engine::EnumType::Member& member : engine::EnumOf<E>().members) {
        lua_pushlstring(L, member.name.data(), member.name.size());
        PushEnum(L, info, engine::EnumOf<E>(), member.value);
        lua_rawset(L, -4);
    }
    lua_pushcfunction(L, [](lua_State* S) {
        return Guarded(
            S,
            [](lua_State* T, const void*) {
                if (lua_gettop(T) != 1)
                    RaiseError(T, "no overload for method 'IntToEnum' takes '" + std::to_string(lua_gettop(T)) +
                                      "' arguments");
                Marshal<E>::Push(T, static_cast<E>(Marshal<int>::Read(T, 1)));
                return 1;
            },
            nullptr);
    });
    RawSetField(L, -3, "IntToEnum");
    EndEnum(L);
}

/// Pushes a new callback of type `D` made from the function at `index`.
template <class D>
void PushWrapped(lua_State* L, int index) {
    Marshal<D>::Push(L, Marshal<D>::Read(L, index));
}

/// Native functions of callback objects.
bool FactoryCleared(lua_State* L);
[[noreturn]] void RaiseArgumentCount(lua_State* L, std::string_view member);
void LogUnregistered(std::string_view typeName);

template <class D>
void PushDelegateMetatable(lua_State* L) {
    if (!PushMetatable(L, D::kName)) {
        AddBoxCollector(L);

        lua_pushcfunction(L, [](lua_State* S) {
            return Guarded(
                S,
                [](lua_State* T, const void*) {
                    if (lua_gettop(T) != 2) RaiseArgumentCount(T, "op_Addition");
                    const D left = Marshal<D>::Read(T, 1);
                    if (lua_isfunction(T, 2) && FactoryCleared(T)) {
                        LogUnregistered(D::kName);
                        Marshal<D>::Push(T, left);
                    } else {
                        Marshal<D>::Push(T, left + Marshal<D>::Read(T, 2));
                    }
                    return 1;
                },
                nullptr);
        });
        RawSetField(L, -2, "__add");
        lua_pushcfunction(L, [](lua_State* S) {
            return Guarded(
                S,
                [](lua_State* T, const void*) {
                    if (lua_gettop(T) != 2) RaiseArgumentCount(T, "op_Subtraction");
                    Marshal<D>::Push(T, Marshal<D>::Read(T, 1) - Marshal<D>::Read(T, 2));
                    return 1;
                },
                nullptr);
        });
        RawSetField(L, -2, "__sub");
        lua_pushcfunction(L, [](lua_State* S) {
            const Box* left = ToBox(S, 1);
            const Box* right = ToBox(S, 2);
            lua_pushboolean(S, left && right && left->type == right->type &&
                                   *static_cast<const D*>(left->address) == *static_cast<const D*>(right->address));
            return 1;
        });
        RawSetField(L, -2, "__eq");
        lua_pushcfunction(L, [](lua_State* S) {
            return Guarded(
                S,
                [](lua_State* T, const void*) {
                    const D callback = Marshal<D>::Read(T, 1);
                    return CallDelegate(T, callback, std::type_identity<typename DelegateSignature<D>::Type>());
                },
                nullptr);
        });
        RawSetField(L, -2, "__call");
        lua_pushstring(L, std::string(D::kName).c_str());
        RawSetField(L, -2, "__name");
        lua_pushcfunction(L, [](lua_State* S) {
            lua_pushstring(S, std::string(D::kName).c_str());
            return 1;
        });
        RawSetField(L, -2, "__tostring");
    }
}

/// A script calls a callback object with arguments after the callback itself.
template <class D, class R, class... Args>
int CallDelegate(lua_State* L, const D& callback, std::type_identity<R(Args...)>) {
    return Invoke(L, callback, static_cast<std::nullptr_t*>(nullptr), 2, engine::TypeList<Args...>());
}

template <class T>
void RegisterClass(lua_State* L) {
    Registration registration(L);
    ScriptRecorder<T> recorder(registration);
    T::Describe(recorder);
    registration.Finish();
}

template <class D>
void RegisterDelegate(lua_State* L) {
    const int top = lua_gettop(L);
    CreateTable(L, D::kName);
    PushDelegateMetatable<D>(L);
    lua_setmetatable(L, -2);
    lua_settop(L, top);
}

/// Makes a class, an enumeration or a callback type of a folder's list importable.
template <class T>
void AddType() {
    if constexpr (engine::Described<T>) {
        AddRegistration(ImportName(engine::RegisterType<T>().name), engine::RegisterType<T>().name, &RegisterClass<T>);
    } else if constexpr (engine::DescribedEnum<T>) {
        AddRegistration(ImportName(engine::EnumOf<T>().name), engine::EnumOf<T>().name, &RegisterEnum<T>);
    } else if constexpr (IsDelegate<T>) {
        DelegateInfo<T>();
        AddRegistration(ImportName(T::kName), T::kName, &RegisterDelegate<T>);
        AddDelegateMaker(DelegateKey(T::kName), [](lua_State* L) {
            return Guarded(
                L,
                [](lua_State* S, const void*) {
                    if (lua_gettop(S) != 1) RaiseArgumentCount(S, DelegateKey(T::kName));
                    if (!lua_isfunction(S, 1)) RaiseTypeError(S, 1, "function");
                    PushWrapped<T>(S, 1);
                    return 1;
                },
                nullptr);
        });
    }
}

} // namespace tarsk::script
