#pragma once

#include "client/script/LuaRef.h"
#include "engine/scene/TypeInfo.h"

#include <lua.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

/// What the binder, the marshalling and the runtime share about one interpreter. Only client/script includes it.
namespace tarsk {
class LuaScriptMgr;
} // namespace tarsk

namespace tarsk::script {

/// Whether an interpreter is still open. Handles and callbacks keep it, so that they can outlive the interpreter.
struct Life {
    lua_State* L = nullptr;
    /// References whose last handle went; the next script update gives them back.
    std::vector<int> released;
};

/// A host value in a script: an engine object by handle, a shared record, a copy, a callback, an enumeration value, a
/// run-time type or an array. Only a userdata that `PushBox` made holds one.
struct Box {
    /// Its exact class, or what stands for it (`typeInfoOf` of a callback, enumeration or array type).
    const engine::TypeInfo* type = nullptr;
    void* address = nullptr;
    std::shared_ptr<void> shared;
    engine::Handle<engine::Object> object;
    bool isObject = false;
    /// An enumeration's value.
    int value = 0;
    /// For an array, its `ArrayAccess`; for an enumeration value, its `EnumType`.
    const void* access = nullptr;

    /// None once an engine object is destroyed.
    void* Get() const { return isObject && !object.Get() ? nullptr : address; }
};

/// The userdata of a box: the box behind a seal, the block's own address mixed with a number drawn as the program
/// starts. A script can neither read nor write the bytes of a userdata, so no userdata of another kind carries the
/// seal, whatever metatable the script gives it.
struct SealedBox {
    std::uintptr_t seal;
    Box box;
};

extern const std::uintptr_t boxSecret;

inline std::uintptr_t SealOf(const SealedBox* block) {
    return reinterpret_cast<std::uintptr_t>(block) ^ boxSecret;
}

/// The per-interpreter state, reached from any of its threads through the allocator's data.
struct Interpreter {
    explicit Interpreter(std::shared_ptr<Life> life) : life(std::move(life)) {}

    std::shared_ptr<Life> life;
    lua_State* L() const { return life->L; }
    LuaScriptMgr* host = nullptr;

    /// Registry references of the script-side value types' constructors and readers; LUA_NOREF when missing.
    int packVec2 = LUA_NOREF, packVec3 = LUA_NOREF, packVec4 = LUA_NOREF, packQuat = LUA_NOREF, packColor = LUA_NOREF,
        packRay = LUA_NOREF, packBounds = LUA_NOREF, packTouch = LUA_NOREF, packRaycastHit = LUA_NOREF;
    int unpackVec2 = LUA_NOREF, unpackVec3 = LUA_NOREF, unpackVec4 = LUA_NOREF, unpackQuat = LUA_NOREF,
        unpackColor = LUA_NOREF, unpackRay = LUA_NOREF, unpackBounds = LUA_NOREF;
    /// The error handler of calls through handles.
    int traceback = LUA_NOREF;
    /// The metatables of enumeration values, run-time types and arrays, once taken; LUA_NOREF before and after.
    int enumMetaRef = LUA_NOREF, typeMetaRef = LUA_NOREF, arrayMetaRef = LUA_NOREF;
    /// The weak table from an address to the userdata that stands for it.
    int objectCache = LUA_NOREF;
    /// Enumeration values by type and value, made once.
    int enumValues = LUA_NOREF;
    /// Metatables by class, once looked up.
    std::unordered_map<const engine::TypeInfo*, int> metatables;
    /// Classes without a binding that were pushed, each warned about once.
    std::set<std::string, std::less<>> unboundWarned;

    /// Import names asked for in this interpreter.
    std::set<std::string, std::less<>> wrapList;
    /// Bases that a binding named before they were bound themselves.
    std::set<std::string, std::less<>> checkBaseType;
    /// Callback types that "+" with a function can wrap; a script may empty it.
    bool delegateFactoryCleared = false;

    /// How deep host code is inside calls into scripts.
    int callDepth = 0;
};

/// Sets `key` of the table at `index` to the value at the top, which it pops, without metamethods: the metatables of
/// classes have metatables of their own.
inline void RawSetField(lua_State* L, int index, const char* key) {
    const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
    lua_pushstring(L, key);
    lua_insert(L, -2);
    lua_rawset(L, table);
}

inline void RawGetField(lua_State* L, int index, const char* key) {
    const int table = index < 0 ? lua_gettop(L) + index + 1 : index;
    lua_pushstring(L, key);
    lua_rawget(L, table);
}

inline Interpreter& InterpreterOf(lua_State* L) {
    void* data = nullptr;
    lua_getallocf(L, &data);
    return *static_cast<Interpreter*>(data);
}

/// Raises a script error at the level of the script line that called the native function. Strings are copied first.
[[noreturn]] void RaiseError(lua_State* L, const std::string& message);
/// The interpreter's bad-argument error naming what was expected.
[[noreturn]] void RaiseTypeError(lua_State* L, int index, const char* expected);

/// The one boundary of native functions: a C++ exception that leaves `body` becomes a script error.
int Guarded(lua_State* L, int (*body)(lua_State*, const void*), const void* data);

/// The box at `index`, or none when the value is not ours.
inline Box* ToBox(lua_State* L, int index) {
    // A light userdata, which has no block, measures 0.
    auto* block = static_cast<SealedBox*>(lua_touserdata(L, index));
    if (!block || lua_objlen(L, index) != sizeof(SealedBox) || block->seal != SealOf(block)) return nullptr;
    return block->box.type ? &block->box : nullptr;
}
/// Pushes the userdata that already stands for `cacheKey` as an object of `type`; false when there is none.
bool PushCached(lua_State* L, const void* cacheKey, const engine::TypeInfo* type);
/// Pushes a box with the metatable at the top of the stack, which it pops; reuses the userdata that already stands for
/// `cacheKey` while it lives. A null `cacheKey` always makes a new one.
void PushBox(lua_State* L, Box box, const void* cacheKey);
/// Pushes the metatable of a class by its name, made empty when it is missing; true when it existed.
bool PushMetatable(lua_State* L, std::string_view name);
/// Pushes the metatable that objects of `type` get: its bound class, or the generic one with a warning.
void PushObjectMetatable(lua_State* L, const engine::TypeInfo& type);

/// The name of what is at `index`, for "{0} expected, got {1}".
std::string TypeNameAt(lua_State* L, int index);

/// The text of an error value; "Unknown Lua Error" for one that is neither a string nor a number.
std::string ErrorText(lua_State* L, int index);
/// Reports a script error that reached the host to the crash reporter, and throws it as `LuaScriptError`.
[[noreturn]] void ThrowScriptError(const std::string& text);
/// Pushes the error handler of calls from the host.
void PushTraceback(lua_State* L);
/// Makes the metatables of arrays, enumeration values, types and unbound objects.
void CreateBaseMetatables(lua_State* L);
/// The registry reference of the metatable of that name; LUA_NOREF when there is none.
int MetatableReference(lua_State* L, const char* name);
/// Pushes a base metatable by its reference, or by its name while none is taken.
void PushBaseMetatable(lua_State* L, int reference, const char* name);
/// Opens the module "protobuf_c".
void OpenProtobuf(lua_State* L);
/// Stores the four member-access functions in the registry.
void InstallBridges(lua_State* L);

} // namespace tarsk::script
