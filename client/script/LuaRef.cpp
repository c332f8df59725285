#include "client/script/LuaBinder.h"

#include <cmath>

namespace tarsk {

using script::InterpreterOf;
using script::Life;

struct LuaRef::Reference {
    Reference(std::shared_ptr<Life> owner, int value) : life(std::move(owner)), reference(value) {}
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    /// Dropped on the main thread, so the reference is given back with the next script update.
    ~Reference() {
        if (life->L && reference > 0) life->released.push_back(reference);
    }

    std::shared_ptr<Life> life;
    int reference;
};

LuaRef::LuaRef(lua_State* L)
    : reference_(std::make_shared<Reference>(InterpreterOf(L).life, luaL_ref(L, LUA_REGISTRYINDEX))) {}

int LuaRef::GetReference() const {
    return IsAlive() && reference_->reference > 0 ? reference_->reference : -1;
}

bool LuaRef::IsAlive() const {
    return reference_ && reference_->life->L;
}

void LuaRef::Push(lua_State* L) const {
    if (IsAlive() && reference_->reference > 0 && InterpreterOf(L).life == reference_->life) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, reference_->reference);
    } else {
        lua_pushnil(L);
    }
}

void LuaRef::Dispose() {
    if (!reference_) return;
    if (reference_->life->L && reference_->reference > 0) {
        luaL_unref(reference_->life->L, LUA_REGISTRYINDEX, reference_->reference);
    }
    reference_->reference = LUA_NOREF;
    reference_.reset();
}

LuaFunctionRef::LuaFunctionRef(lua_State* L, int index) : LuaRef((lua_pushvalue(L, index), L)) {}

lua_State* LuaFunctionRef::BeginCall() const {
    return IsAlive() && reference_->reference > 0 ? reference_->life->L : nullptr;
}

std::optional<LuaValues> LuaFunctionRef::Call() const {
    return Call(LuaValues());
}

std::optional<LuaValues> LuaFunctionRef::Call(const LuaValues& arguments) const {
    std::optional<LuaValues> results;
    script::ScriptCall::Run(
        *this, static_cast<int>(arguments.size()),
        [](lua_State* L, const void* packed) {
            const auto& values = *static_cast<const LuaValues*>(packed);
            for (const LuaValue& value : values) script::Marshal<LuaValue>::Push(L, value);
            return static_cast<int>(values.size());
        },
        &arguments,
        [](lua_State* L, int first, int count, void* out) {
            if (count == 0) return;
            auto& values = static_cast<std::optional<LuaValues>*>(out)->emplace();
            for (int i = 0; i < count; ++i) values.push_back(script::Marshal<LuaValue>::Read(L, first + i));
        },
        &results, false);
    return results;
}

LuaTableRef::LuaTableRef(lua_State* L, int index) : LuaRef((lua_pushvalue(L, index), L)) {}

LuaValues LuaTableRef::Values() const {
    LuaValues values;
    if (!IsAlive()) return values;
    lua_State* L = reference_->life->L;
    const int top = lua_gettop(L);
    Push(L);
    // The array part in order first, then the other keys.
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, -1, i);
        values.push_back(script::Marshal<LuaValue>::Read(L, -1));
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        const bool inArray = lua_type(L, -2) == LUA_TNUMBER && lua_tonumber(L, -2) >= 1 &&
                             lua_tonumber(L, -2) <= count && lua_tonumber(L, -2) == std::floor(lua_tonumber(L, -2));
        if (!inArray) values.push_back(script::Marshal<LuaValue>::Read(L, -1));
        lua_pop(L, 1);
    }
    lua_settop(L, top);
    return values;
}

LuaValue LuaTableRef::Get(const std::string& key) const {
    if (!IsAlive()) return {};
    lua_State* L = reference_->life->L;
    const int top = lua_gettop(L);
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    LuaValue value = script::Marshal<LuaValue>::Read(L, -1);
    lua_settop(L, top);
    return value;
}

void LuaTableRef::Set(const std::string& key, const LuaValue& value) const {
    if (!IsAlive()) return;
    lua_State* L = reference_->life->L;
    const int top = lua_gettop(L);
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    script::Marshal<LuaValue>::Push(L, value);
    lua_rawset(L, -3);
    lua_settop(L, top);
}

void LuaTableRef::Clear() const {
    if (!IsAlive()) return;
    lua_State* L = reference_->life->L;
    const int top = lua_gettop(L);
    Push(L);
    // Keys are taken first: a table must not gain or lose keys while it is walked.
    std::vector<int> keys;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        keys.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    for (const int key : keys) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, key);
        lua_pushnil(L);
        lua_rawset(L, -3);
        luaL_unref(L, LUA_REGISTRYINDEX, key);
    }
    lua_settop(L, top);
}

LuaValue::LuaValue(engine::Object* object) {
    if (!object || object->IsDestroyed()) return;
    LuaObject value;
    value.type = object->Type();
    value.address = dynamic_cast<void*>(object);
    value.object = object;
    value.isObject = true;
    if (!value.type) return;
    value_ = std::move(value);
}

} // namespace tarsk
