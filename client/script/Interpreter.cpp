/*
 * Carries values between the host and Lua, and runs script functions for the host. A host value
 * goes out as a `Box` in a sealed userdata and comes back through `ToBox`, which gives none for
 * anything else. Objects, types and enumeration values are looked up in registry tables first, so
 * one that still has its userdata gets the same one again. Inside a native function a failure is
 * raised as a Lua error; `ScriptCall::Run` catches it around the whole call and throws it to the
 * host as `LuaScriptError`. `CreateBaseMetatables` has to run before values of the base kinds are
 * pushed.
 */
#include "client/core/Debugger.h"
#include "client/core/native/Platform.h"
#include "client/script/LuaBinder.h"
#include "engine/device/Activity.h"

#include <random>

namespace tarsk::script {

namespace {

std::uintptr_t DrawBoxSecret() {
    std::random_device device;
    std::uintptr_t secret = 0;
    // Each draw moves the earlier bits up before mixing in its own: with an 8-byte address and a
    // 4-byte `unsigned`, the loop runs at 0 and 4, and the first draw ends in the upper half.
    for (std::size_t drawn = 0; drawn < sizeof(secret); drawn += sizeof(unsigned)) {
        secret = secret << (8 * sizeof(unsigned)) ^ device();
    }
    return secret;
}

} // namespace

// Seals are made and checked with this one number, so it must not change while a box lives:
// `ToBox` would no longer know the box, and its collector would release nothing.
const std::uintptr_t boxSecret = DrawBoxSecret();

void RaiseError(lua_State* L, const std::string& message) {
    // Level 1 is the function that called the native one's error path; where it has a current
    // line, this pushes its position, and the message is joined behind it.
    luaL_where(L, 1);
    lua_pushlstring(L, message.data(), message.size());
    lua_concat(L, 2);
    lua_error(L);
    // Not reached, since `lua_error` does not return; it keeps the promise of `[[noreturn]]`
    // towards the compiler.
    std::abort();
}

void RaiseTypeError(lua_State* L, int index, const char* expected) {
    luaL_typerror(L, index, expected);
    std::abort();
}

void RaiseExpected(lua_State* L, int index, std::string_view expected) {
    // `TypeNameAt` gives the host class of a box, where Lua's own type name would be "userdata"
    // for all of them.
    const std::string message = fmt::format("{} expected, got {}", expected, TypeNameAt(L, index));
    luaL_argerror(L, index, message.c_str());
    std::abort();
}

void RaiseResultError(lua_State* L, int index, std::string_view what) {
    RaiseError(L, fmt::format("the callback's result has not {}: got {}", what, TypeNameAt(L, index)));
}

int Guarded(lua_State* L, int (*body)(lua_State*, const void*), const void* data) {
    try {
        // Without an exception the body's return value goes on to Lua, as the number of results to
        // take from the stack.
        return body(L, data);
    } catch (const std::exception& exception) {
        // The script error replaces the exception, which ends as it leaves this handler.
        RaiseError(L, exception.what());
    }
}

// Expects the metatable at the top of the stack and leaves it there. Assigning an empty box,
// rather than running the destructor, releases the shared record and the handle but keeps a valid
// `Box` in the block, so a second call finds a null type and does nothing.
void AddBoxCollector(lua_State* L) {
    lua_pushcfunction(L, [](lua_State* S) {
        // A script can reach this through the metatable too: what is left reads as no box.
        if (Box* box = ToBox(S, 1)) *box = Box();
        return 0;
    });
    RawSetField(L, -2, "__gc");
}

bool PushCached(lua_State* L, const void* cacheKey, const engine::TypeInfo* type) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, InterpreterOf(L).objectCache);
    lua_pushlightuserdata(L, const_cast<void*>(cacheKey));
    lua_rawget(L, -2);
    const Box* box = ToBox(L, -1);
    // The address alone is not enough. A new object can get the address of a destroyed one, and a
    // record can share its address with its first member; the type and the live target must match
    // too, or the caller makes a new box.
    if (box && box->type == type && box->Get() == cacheKey) {
        // On success only the userdata stays, with the cache table removed from below it; on
        // failure both go, so the stack is as it was.
        lua_remove(L, -2);
        return true;
    }
    lua_pop(L, 2);
    return false;
}

void PushBox(lua_State* L, Box box, const void* cacheKey) {
    auto* block = static_cast<SealedBox*>(lua_newuserdata(L, sizeof(SealedBox)));
    // The userdata is raw memory, so the box is constructed in place. Box and seal are complete
    // before the metatable is set, because from then on the collector may be run on the block.
    new (&block->box) Box(std::move(box));
    block->seal = SealOf(block);
    // Moves the userdata below the metatable, since `lua_setmetatable` takes the table from the
    // top.
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    // This replaces an entry that `PushCached` turned down, so the next push of the same address
    // finds the new userdata.
    if (cacheKey) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, InterpreterOf(L).objectCache);
        lua_pushlightuserdata(L, const_cast<void*>(cacheKey));
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

bool PushMetatable(lua_State* L, std::string_view name) {
    // A `string_view` need not end in a zero, which the Lua call relies on.
    const std::string key(name);
    // The metatable is pushed in both cases. Only a new one gets the collector here, before a box
    // can carry it, so that its boxes release what they hold.
    if (!luaL_newmetatable(L, key.c_str())) return true;
    AddBoxCollector(L);
    return false;
}

void PushObjectMetatable(lua_State* L, const engine::TypeInfo& type) {
    Interpreter& interpreter = InterpreterOf(L);
    // The search goes from the quick to the general: the reference kept for this class, the
    // metatable registered under its name, and last the one for unbound objects.
    if (const auto found = interpreter.metatables.find(&type); found != interpreter.metatables.end()) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, found->second);
        return;
    }
    const std::string name(type.name);
    luaL_getmetatable(L, name.c_str());
    if (!lua_isnil(L, -1)) {
        // `luaL_ref` pops the value it stores, so a copy is stored and the original stays for the
        // caller.
        lua_pushvalue(L, -1);
        interpreter.metatables.emplace(&type, luaL_ref(L, LUA_REGISTRYINDEX));
        return;
    }
    lua_pop(L, 1);
    // The fallback is not remembered in `metatables`, so a class bound later gets its own
    // metatable from the next box on. The set keeps the warning to one per class name.
    if (interpreter.unboundWarned.insert(name).second) {
        Debugger::LogWarning("{} is not bound to scripts: import it to reach its members", name.empty() ? "?" : name);
    }
    luaL_getmetatable(L, "bridge_object");
}

std::string TypeNameAt(lua_State* L, int index) {
    // A destroyed engine object is named "nil": its box is still there, but `Get` gives none.
    if (const Box* box = ToBox(L, index)) return box->Get() ? std::string(box->type->name) : "nil";
    return luaL_typename(L, index);
}

// ---- Plain values ------------------------------------------------------------------------------------------------

std::string ReadText(lua_State* L, int index) {
    // Text is taken with its length, so zero bytes inside survive. A number is read as a number,
    // because `lua_tolstring` would turn the value on the stack itself into a string. Nil and all
    // other types raise an error.
    switch (lua_type(L, index)) {
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return {text, length};
    }
    case LUA_TNUMBER: return engine::Value(lua_tonumber(L, index)).ToText();
    case LUA_TBOOLEAN: return lua_toboolean(L, index) ? "True" : "False";
    default: RaiseTypeError(L, index, "string");
    }
}

// Narrower than `ReadText`, which takes numbers and booleans as well.
bool IsText(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING;
}

void Marshal<engine::Value>::Push(lua_State* L, const engine::Value& value) {
    if (const auto flag = value.AsBool()) {
        lua_pushboolean(L, *flag);
    } else if (const auto number = value.AsNumber()) {
        lua_pushnumber(L, *number);
    } else if (const std::string* text = value.AsText()) {
        lua_pushlstring(L, text->data(), text->size());
    } else {
        lua_pushnil(L);
    }
}

engine::Value Marshal<engine::Value>::Read(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TNIL:
    case LUA_TNONE: return {};
    case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER: return lua_tonumber(L, index);
    case LUA_TSTRING: return ReadText(L, index);
    // What has no plain form is read as the name of its type, so a table gives the text "table".
    default: return TypeNameAt(L, index);
    }
}

void Marshal<LuaStringBuffer>::Push(lua_State* L, const LuaStringBuffer& value) {
    if (value.buffer) {
        lua_pushlstring(L, reinterpret_cast<const char*>(value.buffer->data()), value.buffer->size());
    } else {
        lua_pushnil(L);
    }
}

LuaStringBuffer Marshal<LuaStringBuffer>::Read(lua_State* L, int index) {
    // Only an explicit nil gives the empty buffer; a missing argument has the type `LUA_TNONE` and
    // raises the type error, as a number does.
    if (lua_isnil(L, index)) return {};
    if (lua_type(L, index) != LUA_TSTRING) RaiseTypeError(L, index, "string");
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return LuaStringBuffer(engine::Bytes(text, text + length));
}

void Marshal<LuaValue>::Push(lua_State* L, const LuaValue& value) {
    std::visit(
        [L](const auto& each) {
            using T = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                lua_pushnil(L);
            } else if constexpr (std::is_same_v<T, LuaObject>) {
                void* address = each.Address();
                const auto* type = static_cast<const engine::TypeInfo*>(each.type);
                // `access` marks both arrays and enumeration values, and the type's name tells
                // them apart. Both are handled before the address is tested, because an
                // enumeration's box has no address and would otherwise be pushed as nil.
                if (each.access && type->name == "Array") {
                    Box box;
                    box.type = type;
                    box.address = address;
                    box.shared = each.shared;
                    box.access = each.access;
                    PushArray(L, std::move(box));
                } else if (each.access) {
                    PushEnum(L, *type, *static_cast<const engine::EnumType*>(each.access), each.value);
                } else if (!address) {
                    // A null object becomes a plain nil, so a script can test it as any other
                    // missing value.
                    lua_pushnil(L);
                } else if (!PushCached(L, address, type)) {
                    PushObjectMetatable(L, *type);
                    Box box;
                    box.type = type;
                    box.address = address;
                    box.shared = each.shared;
                    box.object = each.object;
                    box.isObject = each.isObject;
                    PushBox(L, std::move(box), address);
                }
            } else {
                Marshal<T>::Push(L, each);
            }
        },
        value.Get());
}

LuaValue Marshal<LuaValue>::Read(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER: return lua_tonumber(L, index);
    case LUA_TSTRING: return ReadText(L, index);
    // Tables and functions are kept as references to the script's own value, not copied.
    case LUA_TTABLE: return LuaTableRef(L, index);
    case LUA_TFUNCTION: return LuaFunctionRef(L, index);
    case LUA_TUSERDATA:
        if (const Box* box = ToBox(L, index)) {
            // Copying `shared` and `object` along with the address lets the value outlive the
            // userdata: the record stays owned, and an engine object can still be found destroyed.
            LuaObject object;
            object.type = box->type;
            object.address = box->address;
            object.shared = box->shared;
            object.object = box->object;
            object.isObject = box->isObject;
            object.access = box->access;
            object.value = box->value;
            return object;
        }
        return {};
    default: return {};
    }
}

// ---- Value types as script tables ------------------------------------------------------------------------------

namespace {

// Converting a double beyond the range of float is undefined in C++, so such numbers become
// infinities first: 1e39 gives positive infinity. NaN fails both comparisons and passes through
// the cast.
float NarrowToFloat(double number) {
    if (number > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (number < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(number);
}

} // namespace

void PushConstructor(lua_State* L, int constructor, const char* name) {
    // `luaL_ref` gives `LUA_REFNIL` for a nil, so both values mean that there is no function.
    // Stopping here names the missing one, where calling nil would not.
    if (constructor == LUA_NOREF || constructor == LUA_REFNIL) {
        RaiseError(L, fmt::format("{} is missing: sys/Init.lua defines it", name));
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, constructor);
}

void CallConstructor(lua_State* L, int arguments) {
    lua_call(L, arguments, 1);
}

void ReadNumbers(lua_State* L, int index, int reader, const char* className, float* numbers, int count) {
    if (!lua_istable(L, index)) RaiseExpected(L, index, className);
    // The pushes below would shift a relative index, so it is made absolute: -1 with three values
    // on the stack becomes 3.
    const int value = index < 0 ? lua_gettop(L) + index + 1 : index;
    PushConstructor(L, reader, (std::string(className) + ".Get").c_str());
    lua_pushvalue(L, value);
    // Lua fills up missing results with nil, so exactly `count` values are there to check, and a
    // reader that returns too few ends in the error below.
    lua_call(L, 1, count);
    for (int i = 0; i < count; ++i) {
        // The results lie in order with the last at the top: for three numbers the indices are -3,
        // -2 and -1.
        const int at = -count + i;
        if (!lua_isnumber(L, at)) RaiseExpected(L, value, className);
        numbers[i] = NarrowToFloat(lua_tonumber(L, at));
    }
    lua_pop(L, count);
}

bool IsScriptClass(lua_State* L, int index, const char* className) {
    if (!lua_istable(L, index)) return false;
    // This lookup follows `__index`, so a table also matches through a "class" that its metatable
    // provides.
    lua_getfield(L, index, "class");
    const char* name = lua_tostring(L, -1);
    // Compared before the pop, since Lua guarantees the text only while the string is on the
    // stack.
    const bool matches = name && std::strcmp(name, className) == 0;
    lua_pop(L, 1);
    return matches;
}

// ---- Enumerations, types and arrays ------------------------------------------------------------------------------

void PushEnum(lua_State* L, const engine::TypeInfo& info, const engine::EnumType& type, int value) {
    // Values lie in two levels, by the address of the type and then by number. Each pair has one
    // userdata, so two pushes of the same value compare equal in a script without an `__eq`.
    lua_rawgeti(L, LUA_REGISTRYINDEX, InterpreterOf(L).enumValues);
    lua_pushlightuserdata(L, const_cast<engine::TypeInfo*>(&info));
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, const_cast<engine::TypeInfo*>(&info));
        lua_pushvalue(L, -2);
        // The new inner table is stored through a copy and stays at the top, where an existing one
        // would be.
        lua_rawset(L, -4);
    }
    lua_rawgeti(L, -1, value);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        PushBaseMetatable(L, InterpreterOf(L).enumMetaRef, "bridge_enum");
        Box box;
        box.type = &info;
        box.value = value;
        box.access = &type;
        // No cache key: the box has no address, and the inner table below holds it.
        PushBox(L, std::move(box), nullptr);
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, value);
    }
    // The stack is outer table, inner table, value. The value takes the outer table's place, and
    // popping the inner one leaves just the value.
    lua_replace(L, -3);
    lua_pop(L, 1);
}

int ReadEnum(lua_State* L, int index, const engine::TypeInfo& info) {
    // A plain number is accepted for whichever enumeration is asked for, while a box must be of
    // exactly this type.
    if (lua_type(L, index) == LUA_TNUMBER) return engine::Truncate<int>(lua_tonumber(L, index));
    const Box* box = ToBox(L, index);
    if (!box || box->type != &info) RaiseExpected(L, index, info.name);
    return box->value;
}

// Accepts the same values as `ReadEnum`, so a value that passes here is read there without an
// error.
bool IsEnum(lua_State* L, int index, const engine::TypeInfo& info) {
    if (lua_type(L, index) == LUA_TNUMBER) return true;
    const Box* box = ToBox(L, index);
    return box && box->type == &info;
}

void PushType(lua_State* L, const engine::TypeInfo& type) {
    // Two types are at play: `info` describes the box as a "Type", and the address is the type
    // that the script receives.
    const engine::TypeInfo* info = &NamedInfo<engine::TypeInfo>("Type");
    if (PushCached(L, &type, info)) return;
    PushBaseMetatable(L, InterpreterOf(L).typeMetaRef, "bridge_type");
    Box box;
    box.type = info;
    box.address = const_cast<engine::TypeInfo*>(&type);
    PushBox(L, std::move(box), &type);
}

const engine::TypeInfo* ToType(lua_State* L, int index) {
    if (const Box* box = ToBox(L, index)) {
        // A box of another kind ends the search here; it is not tried as a class table.
        return box->type == &NamedInfo<engine::TypeInfo>("Type") ? static_cast<const engine::TypeInfo*>(box->address)
                                                                 : nullptr;
    }
    // `lua_getmetatable` pushes nothing when there is no metatable, so this return leaves the
    // stack even. Otherwise the class is the pointer under "__class", and a metatable without one
    // gives null.
    if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return nullptr;
    RawGetField(L, -1, "__class");
    const auto* type = static_cast<const engine::TypeInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return type;
}

void RaiseArrayEntryError(lua_State* L, int position) {
    // The member's name is the second upvalue of the function that the script called, where it is a bound member.
    const int name = lua_upvalueindex(2);
    const char* member = lua_type(L, name) == LUA_TSTRING ? lua_tostring(L, name) : nullptr;
    RaiseError(L, fmt::format("invalid arguments to method: {}, pos {}", member ? member : "?", position));
}

void PushArray(lua_State* L, Box box) {
    PushBaseMetatable(L, InterpreterOf(L).arrayMetaRef, "bridge_array");
    // Arrays are not cached, so pushing one array twice gives two userdata that a script does not
    // see as equal.
    PushBox(L, std::move(box), nullptr);
}

namespace {

const Box* ToArray(lua_State* L, int index) {
    const Box* box = ToBox(L, index);
    // The name is tested as well because an enumeration value also has `access`, which must not be
    // used as an `ArrayAccess`.
    return box && box->access && box->type->name == "Array" ? box : nullptr;
}

int ArrayIndex(lua_State* L) {
    const Box* box = ToArray(L, 1);
    if (!box) RaiseError(L, "trying to index an invalid Array reference");
    const auto* access = static_cast<const ArrayAccess*>(box->access);
    const std::size_t count = access->size(box->address);
    if (lua_type(L, 2) == LUA_TSTRING) {
        // "Length" is the one named member; other names return no result, which the script sees as
        // nil.
        if (std::strcmp(lua_tostring(L, 2), "Length") != 0) return 0;
        lua_pushinteger(L, static_cast<lua_Integer>(count));
        return 1;
    }
    if (lua_type(L, 2) != LUA_TNUMBER) return 0;
    const auto index = engine::Truncate<std::int64_t>(lua_tonumber(L, 2));
    // Indices start at 0, unlike those of Lua tables: with 3 entries, 0 to 2 are valid. The sign
    // is tested first, as the cast would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        RaiseError(L, fmt::format("array index out of bounds: {} {}", index, count));
    }
    access->push(L, box->address, static_cast<std::size_t>(index));
    // An empty entry raises an error here and does not reach the script as nil.
    if (lua_isnil(L, -1)) RaiseError(L, fmt::format("array index {} is null", index));
    return 1;
}

int ArrayNewIndex(lua_State* L) {
    const Box* box = ToArray(L, 1);
    if (!box) RaiseError(L, "trying to index and invalid object reference");
    const auto* access = static_cast<const ArrayAccess*>(box->access);
    const std::size_t count = access->size(box->address);
    if (!lua_isnumber(L, 2)) RaiseTypeError(L, 2, "number");
    const auto index = engine::Truncate<std::int64_t>(lua_tonumber(L, 2));
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        RaiseError(L, fmt::format("array index out of bounds: {} {}", index, count));
    }
    // The new value is the third argument of `__newindex`; `store` reads it there and returns
    // false when it did not take it.
    if (!access->store(L, box->address, static_cast<std::size_t>(index), 3)) {
        RaiseError(L, "trying to index and invalid object reference");
    }
    return 0;
}

int EnumToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    const std::string name = static_cast<const engine::EnumType*>(box->access)->NameOf(box->value);
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int EnumIndex(lua_State* L) {
    const Box* box = ToBox(L, 1);
    const char* key = lua_tostring(L, 2);
    if (box && key && std::strcmp(key, "ToInt") == 0) {
        // The lookup returns a function that gets the value as its own first argument, so a script
        // writes `value:ToInt()`. Any other member name is an error.
        lua_pushcfunction(L, [](lua_State* S) {
            const Box* self = ToBox(S, 1);
            if (!self || !self->access) RaiseError(S, "ToInt expects an enumeration value");
            lua_pushinteger(S, self->value);
            return 1;
        });
        return 1;
    }
    RaiseError(L, fmt::format("unknown member name {}", key ? key : "?"));
}

int TypeToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    const std::string name(static_cast<const engine::TypeInfo*>(box->address)->name);
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int ObjectToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    // The box keeps its type after its engine object is destroyed, so the class is still printed,
    // followed by "null".
    const std::string text = box ? fmt::format("{}: {}", box->type->name, box->Get() ? "object" : "null") : "?";
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

} // namespace

// Each metatable comes from `PushMetatable`, so its boxes have the collector. It must run before
// `MetatableReference` looks for these names. Arrays and enumeration values get an `__index` here;
// types and unbound objects get only a text form.
void CreateBaseMetatables(lua_State* L) {
    PushMetatable(L, "bridge_array");
    lua_pushcfunction(L, &ArrayIndex);
    RawSetField(L, -2, "__index");
    lua_pushcfunction(L, &ArrayNewIndex);
    RawSetField(L, -2, "__newindex");
    lua_pop(L, 1);

    PushMetatable(L, "bridge_enum");
    lua_pushcfunction(L, &EnumToString);
    RawSetField(L, -2, "__tostring");
    lua_pushcfunction(L, &EnumIndex);
    RawSetField(L, -2, "__index");
    lua_pop(L, 1);

    PushMetatable(L, "bridge_type");
    lua_pushcfunction(L, &TypeToString);
    RawSetField(L, -2, "__tostring");
    lua_pop(L, 1);

    PushMetatable(L, "bridge_object");
    lua_pushcfunction(L, &ObjectToString);
    RawSetField(L, -2, "__tostring");
    lua_pop(L, 1);
}

int MetatableReference(lua_State* L, const char* name) {
    luaL_getmetatable(L, name);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        // Referencing a nil would give `LUA_REFNIL`, which `PushBaseMetatable` would take for a
        // real reference and push as nil.
        return LUA_NOREF;
    }
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void PushBaseMetatable(lua_State* L, int reference, const char* name) {
    if (reference != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
    } else {
        luaL_getmetatable(L, name);
    }
}

// ---- Calls into scripts ----------------------------------------------------------------------------------------

namespace {

// What one call needs, handed through Lua as a single pointer. It lies in the frame of `Run`, so
// it is valid only until `lua_pcall` returns. A null `take` means that the results are not wanted.
struct CallContext {
    const LuaFunctionRef* function;
    int count;
    ScriptCall::Pusher push;
    const void* arguments;
    ScriptCall::Taker take;
    void* result;
};

int CallInside(lua_State* L, const void* data) {
    const auto& context = *static_cast<const CallContext*>(data);
    // Drops the pointer to the context, which has been read already, so that the results later
    // start at position 1.
    lua_settop(L, 0);
    // A native function starts with a stack of its own, which has to grow as well.
    luaL_checkstack(L, context.count + 6, "Lua stack overflow");
    context.function->Push(L);
    const int pushed = context.push(L, context.arguments);
    // With a taker, all results are kept and their range is passed on: two results give 1 and 2,
    // none gives 1 and 0.
    lua_call(L, pushed, context.take ? LUA_MULTRET : 0);
    if (context.take) context.take(L, 1, lua_gettop(L), context.result);
    return 0;
}

// Arguments are pushed and results taken inside the protected call, so an error in converting them
// reaches `Run` the same way as one in the script.
int Trampoline(lua_State* L) {
    return Guarded(L, &CallInside, lua_touserdata(L, 1));
}

} // namespace

std::string ErrorText(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return "Unknown Lua Error";
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return {text, length};
}

void PushTraceback(lua_State* L) {
    const Interpreter& interpreter = InterpreterOf(L);
    if (interpreter.traceback != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, interpreter.traceback);
    } else {
        lua_getglobal(L, "traceback");
    }
}

void ThrowScriptError(const std::string& text) {
    // The crash reporter hears of every script failure that reaches the host; the failure goes on either way.
    if (engine::Activity::TryCurrent()) {
        try {
            Platform::FirebaseCrash("message:" + text + "\nsource:");
        } catch (const std::exception& failure) {
            Debugger::LogWarning("the crash reporter did not take a script error: {}", failure.what());
        }
    }
    throw LuaScriptError(text);
}

void ScriptCall::Run(const LuaFunctionRef& function, int count, Pusher push, const void* arguments, Taker take,
                     void* result, bool reportStatus) {
    lua_State* L = function.BeginCall();
    if (!L) {
        // The caller's result keeps the value it had before the call.
        Debugger::LogWarning("a script function of a closed script runtime was called, and nothing ran");
        return;
    }
    Interpreter& interpreter = InterpreterOf(L);
    // Everything above this height belongs to the call, and every way out below returns to it, so
    // calls nested in a running script leave its values alone.
    const int base = lua_gettop(L);
    PushTraceback(L);
    // Room for the function, its arguments and the call's own few values, checked before anything runs.
    if (!lua_checkstack(L, count + 6)) {
        lua_settop(L, base);
        throw Error("Lua stack overflow");
    }
    lua_pushcfunction(L, &Trampoline);
    CallContext context{&function, count, push, arguments, take, result};
    lua_pushlightuserdata(L, &context);
    ++interpreter.callDepth;
    // The handler was pushed first, so it is at `base + 1`: with 4 values before the call it is at
    // 5, the trampoline at 6 and the context at 7. A script error comes back as a status, so the
    // depth is counted down in that case too.
    const int status = lua_pcall(L, 1, 0, base + 1);
    --interpreter.callDepth;
    if (status != 0) {
        // The text is copied before the stack is cut, which removes the error value.
        std::string text = ErrorText(L, -1);
        lua_settop(L, base);
        if (reportStatus) Debugger::Log("lua pcall return error code = {}", status);
        ThrowScriptError(text);
    }
    lua_settop(L, base);
}

} // namespace tarsk::script
