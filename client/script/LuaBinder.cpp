/*
 * Binds native classes, libraries, enumerations and callback types into a Lua interpreter as
 * tables and metatables. Registration functions gather in one static map under their import names,
 * and `Bind` runs the one asked for. `Registration` keeps a fixed stack layout from its Begin call
 * to `Finish`, which turns the gathered forms into `Dispatch` closures and copies the properties
 * into a metatable. The bridge functions search those metatables and their bases when a script
 * uses a member. `InstallBridges` has to run before classes and enumerations are registered, since
 * they take the bridges from the Lua registry.
 */
#include "client/script/LuaBinder.h"

#include "client/core/Debugger.h"

#include <algorithm>

namespace tarsk::script {

namespace {

struct Entry {
    std::string fullName;
    RegisterFunction registration;
};

// The transparent `std::less<>` lets lookups take a `std::string_view` without building a string,
// and the map's order is what sorts `ImportNames`.
std::map<std::string, Entry, std::less<>>& Registrations() {
    // Filled once by start-up and only read afterwards, like the table of types.
    static std::map<std::string, Entry, std::less<>> registrations;
    return registrations;
}

std::vector<std::pair<std::string, lua_CFunction>>& DelegateMakers() {
    static std::vector<std::pair<std::string, lua_CFunction>> makers;
    return makers;
}

std::string Replace(std::string text, char from, char to) {
    std::ranges::replace(text, from, to);
    return text;
}

std::string_view WithoutPrefix(std::string_view name, std::string_view prefix) {
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

/// One form or several of a member, in the first upvalue of its `Dispatch` closure.
struct Overloads {
    int count;
    // Declared with one element but allocated for `count`: for three forms `Finish` reserves this
    // struct plus two more candidates.
    Candidate candidates[1];
};

} // namespace

std::string ImportName(std::string_view fullName) {
    // "Engine." comes off before "Toolkit.", so "Engine.Toolkit.Pad" and "Toolkit.Pad" both give
    // "Pad", while "Engine.UI.Pad" gives "UI_Pad". `DelegateKey` keeps the second prefix and makes
    // "Toolkit_Pad" of "Toolkit.Pad".
    return Replace(std::string(WithoutPrefix(WithoutPrefix(fullName, "Engine."), "Toolkit.")), '.', '_');
}

std::string DelegateKey(std::string_view fullName) {
    return Replace(std::string(WithoutPrefix(fullName, "Engine.")), '.', '_');
}

void AddRegistration(const std::string& importName, std::string_view fullName, RegisterFunction registration) {
    Registrations().emplace(importName, Entry{std::string(fullName), registration});
}

std::string FullNameOf(std::string_view importName) {
    const auto found = Registrations().find(importName);
    return found == Registrations().end() ? std::string() : found->second.fullName;
}

bool HasRegistration(std::string_view importName) {
    return Registrations().contains(importName);
}

std::vector<std::string> ImportNames() {
    std::vector<std::string> names;
    for (const auto& [name, registration] : Registrations()) names.push_back(name);
    return names;
}

void AddDelegateMaker(const std::string& key, lua_CFunction maker) {
    auto& makers = DelegateMakers();
    if (std::ranges::find(makers, key, &std::pair<std::string, lua_CFunction>::first) == makers.end()) {
        makers.emplace_back(key, maker);
    }
}

void Bind(lua_State* L, std::string_view importName) {
    Interpreter& interpreter = InterpreterOf(L);
    // The name is marked before its registration runs, so a registration that leads back to the
    // same import returns here instead of recursing. A name without a registration is marked as
    // well, and a later call for it stops at this line.
    if (!interpreter.wrapList.emplace(importName).second) return;
    const auto found = Registrations().find(importName);
    if (found == Registrations().end()) return;
    const int top = lua_gettop(L);
    found->second.registration(L);
    lua_settop(L, top);
}

void CreateTable(lua_State* L, std::string_view fullPath) {
    const int top = lua_gettop(L);
    std::size_t start = 0;
    bool first = true;
    while (start <= fullPath.size()) {
        // The end of the text counts as a last dot. For "A.B" the parts start at 0 and 2, then
        // `start` becomes 4, past the size of 3, and the loop ends.
        const std::size_t dot = std::min(fullPath.find('.', start), fullPath.size());
        const std::string part(fullPath.substr(start, dot - start));
        if (first) {
            lua_getglobal(L, part.c_str());
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                lua_newtable(L);
                lua_pushvalue(L, -1);
                lua_setglobal(L, part.c_str());
            }
        } else {
            lua_pushlstring(L, part.data(), part.size());
            // Below the first level access has to be raw: a class table on the path can have a
            // metatable whose bridges raise an error for an unknown name, such as a nested table
            // not made yet.
            lua_rawget(L, -2);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                lua_newtable(L);
                lua_pushlstring(L, part.data(), part.size());
                lua_pushvalue(L, -2);
                lua_rawset(L, -4);
            }
            lua_remove(L, -2);
        }
        if (!lua_istable(L, -1))
            RaiseError(L, fmt::format("{} of {} is taken by a value that is no table", part, fullPath));
        first = false;
        start = dot + 1;
    }
    // Each step replaced the table before it, so the last one stands alone above the caller's values.
    (void)top;
}

// ---- Member functions ----------------------------------------------------------------------------------------

void RaiseArgumentCount(lua_State* L, std::string_view member) {
    RaiseError(L, fmt::format("no overload for method '{}' takes '{}' arguments", member, lua_gettop(L)));
}

int Dispatch(lua_State* L) {
    const auto* overloads = static_cast<const Overloads*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int given = lua_gettop(L);
    // A single form is checked by its argument count alone; `matches` is not asked, so arguments
    // of a wrong type go on to the stub. `given` includes a target passed with ':'.
    if (overloads->count == 1) {
        const Candidate& only = overloads->candidates[0];
        if (given < only.minArguments || given > only.maxArguments) {
            // A constructor that does not fit says so in the words of one with several forms.
            if (std::string_view(lua_tostring(L, lua_upvalueindex(2))).ends_with(".New")) {
                RaiseError(L, fmt::format("invalid arguments to method: {}", lua_tostring(L, lua_upvalueindex(2))));
            }
            RaiseArgumentCount(L, lua_tostring(L, lua_upvalueindex(2)));
        }
        return Guarded(L, only.stub->call, only.stub);
    }
    // Forms are tried in the order they were added and the first that fits wins, so a narrow form
    // has to be added before a broad one that would accept the same arguments.
    for (int i = 0; i < overloads->count; ++i) {
        const Candidate& candidate = overloads->candidates[i];
        if (given >= candidate.minArguments && given <= candidate.maxArguments && candidate.matches(L)) {
            return Guarded(L, candidate.stub->call, candidate.stub);
        }
    }
    RaiseError(L, fmt::format("invalid arguments to method: {}", lua_tostring(L, lua_upvalueindex(2))));
}

int CallStub(lua_State* L) {
    const auto* stub = static_cast<const Stub*>(lua_touserdata(L, lua_upvalueindex(1)));
    return Guarded(L, stub->call, stub);
}

namespace {

/// Accessors find the target at 1, the property's name at 2 and a new value at 3.
int CallGetter(lua_State* L) {
    // Cuts extra arguments, or fills a missing target with nil, so that the name lands exactly at
    // 2. `CallStub` runs within the same Lua call, so upvalue 1 is still this closure's stub.
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(2));
    return CallStub(L);
}

int CallSetter(lua_State* L) {
    lua_settop(L, 3);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_replace(L, 2);
    return CallStub(L);
}

} // namespace

// Turns the stub value at the top of the stack into an accessor closure, with the stub as upvalue
// 1 and the name as upvalue 2. The returned pointer relies on that closure, which now holds the
// stub value.
const Stub* PushAccessor(lua_State* L, std::string_view name, bool setter) {
    const auto* stub = static_cast<const Stub*>(lua_touserdata(L, -1));
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcclosure(L, setter ? &CallSetter : &CallGetter, 2);
    return stub;
}

void RaiseMissingTarget(lua_State* L) {
    const char* name = lua_tostring(L, 2);
    if (lua_istable(L, 1)) RaiseError(L, fmt::format("unknown member name {}", name));
    RaiseError(L, fmt::format("attempt to index {} on a nil value", name));
}

// ---- The four member-access functions ------------------------------------------------------------------------

namespace {

/// Walks from the metatable of `obj` along the chain of bases; leaves the member on the stack, copied into the first
/// metatable when it was inherited, and gives its type. LUA_TNIL when there is none.
int FindMember(lua_State* L) {
    if (!lua_getmetatable(L, 1)) return LUA_TNIL;
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (const int type = lua_type(L, -1); type != LUA_TNIL) return type;
    const int first = lua_gettop(L) - 1;
    lua_pop(L, 1);
    lua_pushvalue(L, first);
    while (true) {
        if (!lua_getmetatable(L, -1)) return LUA_TNIL;
        lua_replace(L, -2);
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) {
            // The copy lets the next lookup of this key end at the first raw read. A later change
            // of the base's member does not reach the copy. A miss is not stored, so a member that
            // a base gains later is still found.
            lua_pushvalue(L, 2);
            lua_pushvalue(L, -2);
            lua_rawset(L, first);
            return lua_type(L, -1);
        }
        lua_pop(L, 1);
    }
}

int BridgeIndex(lua_State* L) {
    if (const int type = FindMember(L); type != LUA_TNIL) {
        // Functions and other plain members are returned as they stand. A table is a property,
        // with its getter at 1, setter at 2, getter stub at 3 and setter stub at 4; one without a
        // getter falls through to the error.
        if (type != LUA_TTABLE) return 1;
        // A getter of ours is called at once, with the target and the name where its closure would have them.
        lua_rawgeti(L, -1, 3);
        if (const auto* stub = static_cast<const Stub*>(lua_touserdata(L, -1))) {
            lua_settop(L, 2);
            return Guarded(L, stub->call, stub);
        }
        lua_pop(L, 1);
        lua_rawgeti(L, -1, 1);
        if (!lua_isnil(L, -1)) {
            lua_pushvalue(L, 1);
            lua_call(L, 1, 1);
            return 1;
        }
    }
    const char* name = lua_tostring(L, 2);
    RaiseError(L, fmt::format("unknown member name {}", name ? name : luaL_typename(L, 2)));
}

int BridgeNewIndex(lua_State* L) {
    if (FindMember(L) == LUA_TTABLE) {
        lua_rawgeti(L, -1, 4);
        if (const auto* stub = static_cast<const Stub*>(lua_touserdata(L, -1))) {
            lua_settop(L, 3);
            return Guarded(L, stub->call, stub);
        }
        lua_pop(L, 1);
        lua_rawgeti(L, -1, 2);
        if (!lua_isnil(L, -1)) {
            lua_pushvalue(L, 1);
            // Nil only holds the place where `CallSetter` puts the property's name, so that the
            // value arrives at 3.
            lua_pushnil(L);
            lua_pushvalue(L, 3);
            lua_call(L, 3, 0);
            return 0;
        }
    }
    const char* name = lua_tostring(L, 2);
    RaiseError(L, fmt::format("field or property {} does not exist", name ? name : luaL_typename(L, 2)));
}

int BridgeTableCall(lua_State* L) {
    if (lua_getmetatable(L, 1)) {
        // Read raw from the class's own metatable, so a base's constructor is not taken. `Finish`
        // puts `NoConstructor` there when the class has none.
        RawGetField(L, -1, "New");
        if (!lua_isnil(L, -1)) {
            // The constructor takes the class table's place below the arguments. With two
            // arguments the stack becomes New, a, b, and `lua_gettop(L) - 1` gives 2. After the
            // call only the results are left, so the height is their count.
            lua_replace(L, 1);
            lua_pop(L, 1);
            lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
            return lua_gettop(L);
        }
    }
    RaiseError(L, "unknow function __call");
}

int BridgeEnumIndex(lua_State* L) {
    const char* name = lua_tostring(L, 2);
    RaiseError(L, fmt::format("field {} does not exist", name ? name : luaL_typename(L, 2)));
}

void SetFromRegistry(lua_State* L, const char* key, const char* field) {
    lua_pushstring(L, field);
    lua_getfield(L, LUA_REGISTRYINDEX, key);
    lua_rawset(L, -3);
}

int ObjectsEqual(lua_State* L) {
    const Box* left = ToBox(L, 1);
    const Box* right = ToBox(L, 2);
    lua_pushboolean(L, left && right && left->Get() == right->Get());
    return 1;
}

int ObjectText(lua_State* L) {
    const Box* box = ToBox(L, 1);
    // A class table shares this metatable but is no box, so it prints as "Table: " and its
    // registered name.
    if (!box) {
        lua_getmetatable(L, 1);
        RawGetField(L, -1, "__name");
        lua_pushfstring(L, "Table: %s", lua_tostring(L, -1));
        return 1;
    }
    if (!box->Get()) {
        lua_pushliteral(L, "null");
    } else if (box->isObject) {
        const std::string text = fmt::format("{} ({})", box->object->Name(), box->type->name);
        lua_pushlstring(L, text.data(), text.size());
    } else {
        lua_pushlstring(L, box->type->name.data(), box->type->name.size());
    }
    return 1;
}

int NoConstructor(lua_State* L) {
    RaiseError(L, fmt::format("{} class does not have a constructor function", lua_tostring(L, lua_upvalueindex(1))));
}

int PushClassType(lua_State* L) {
    PushType(L, *static_cast<const engine::TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1))));
    return 1;
}

} // namespace

void InstallBridges(lua_State* L) {
    const std::pair<const char*, lua_CFunction> bridges[] = {{"Bridge_Index", &BridgeIndex},
                                                             {"Bridge_NewIndex", &BridgeNewIndex},
                                                             {"Bridge_TableCall", &BridgeTableCall},
                                                             {"Bridge_EnumIndex", &BridgeEnumIndex}};
    for (const auto& [key, function] : bridges) {
        lua_pushstring(L, key);
        lua_pushcfunction(L, function);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

// ---- Registrations -------------------------------------------------------------------------------------------

void Registration::BeginClass(std::string_view name, const engine::TypeInfo& type, std::string_view baseName,
                              bool isObject) {
    active_ = true;
    form_ = Form::Class;
    name_ = name;
    Interpreter& interpreter = InterpreterOf(L_);
    // Later steps address the four tables as `base_ + 1` to `base_ + 4`, so whatever runs up to
    // `Finish` has to keep them in place and take its own values off again.
    base_ = lua_gettop(L_);
    CreateTable(L_, name);
    PushMetatable(L_, name);
    if (!baseName.empty()) {
        PushMetatable(L_, baseName);
        RawGetField(L_, -1, "__class");
        // A base whose metatable lacks `__class` has not been through `BeginClass` in this
        // interpreter. Its name waits in `checkBaseType` until its own registration erases it.
        if (lua_isnil(L_, -1)) interpreter.checkBaseType.emplace(baseName);
        lua_pop(L_, 1);
        lua_setmetatable(L_, -2);
    }
    SetFromRegistry(L_, "Bridge_Index", "__index");
    SetFromRegistry(L_, "Bridge_NewIndex", "__newindex");
    SetFromRegistry(L_, "Bridge_TableCall", "__call");
    lua_pushlightuserdata(L_, const_cast<engine::TypeInfo*>(&type));
    RawSetField(L_, -2, "__class");
    lua_pushlstring(L_, name.data(), name.size());
    RawSetField(L_, -2, "__name");
    lua_pushcfunction(L_, &ObjectText);
    RawSetField(L_, -2, "__tostring");
    // Lua holds two distinct userdata unequal unless `__eq` says otherwise, so two boxes of one
    // object need it to match.
    if (isObject) {
        lua_pushcfunction(L_, &ObjectsEqual);
        RawSetField(L_, -2, "__eq");
    }
    lua_pushlightuserdata(L_, const_cast<engine::TypeInfo*>(&type));
    lua_pushcclosure(L_, &PushClassType, 1);
    RawSetField(L_, -2, "GetClassType");
    interpreter.checkBaseType.erase(std::string(name));
    lua_newtable(L_);
    lua_newtable(L_);
    // Stack: class table, metatable, stubs, properties.
}

void Registration::BeginLibrary(std::string_view name) {
    active_ = true;
    form_ = Form::Library;
    name_ = name;
    base_ = lua_gettop(L_);
    CreateTable(L_, name);
    // The library's table stands in for the metatable too, so `Finish` writes functions straight
    // into it and the stack layout stays that of a class.
    lua_pushvalue(L_, -1);
    lua_newtable(L_);
    lua_newtable(L_);
}

void Registration::AddForm(const std::string& name, Candidate candidate) {
    // Pops the stub value into the stubs table, which lasts until `Finish` moves its values into
    // closures by the numbers kept in `stubs`.
    lua_rawseti(L_, base_ + 3, ++stubCount_);
    auto found = std::ranges::find(members_, name, &Member::name);
    if (found == members_.end()) found = members_.insert(members_.end(), Member{name, {}, {}});
    found->candidates.push_back(candidate);
    found->stubs.push_back(stubCount_);
}

void Registration::AddProperty(const std::string& name, bool getter, bool setter, const Stub* getStub,
                               const Stub* setStub) {
    lua_createtable(L_, 4, 0);
    // The getter has to lie below the setter. Inserting the table under both turns getter, setter,
    // table into table, getter, setter, so the setter is popped into slot 2 first and the getter
    // into slot 1 after it.
    if (getter && setter) {
        lua_insert(L_, -3);
        lua_rawseti(L_, -3, 2);
        lua_rawseti(L_, -2, 1);
    } else {
        lua_insert(L_, -2);
        lua_rawseti(L_, -2, setter ? 2 : 1);
    }
    for (const auto& [slot, stub] : {std::pair{3, getStub}, {4, setStub}}) {
        if (!stub) continue;
        // A light pointer does not keep its stub alive; the accessor closures in slots 1 and 2
        // have to. Where the slot stays empty, the bridges call the closure instead.
        lua_pushlightuserdata(L_, const_cast<Stub*>(stub));
        lua_rawseti(L_, -2, slot);
    }
    RawSetField(L_, base_ + 4, name.c_str());
}

void Registration::Finish() {
    if (!active_) return;
    const int target = base_ + 2;
    for (const Member& member : members_) {
        const int count = static_cast<int>(member.candidates.size());
        auto* overloads = static_cast<Overloads*>(
            lua_newuserdata(L_, sizeof(Overloads) + sizeof(Candidate) * static_cast<std::size_t>(count - 1)));
        overloads->count = count;
        std::ranges::copy(member.candidates, overloads->candidates);
        const std::string qualified = name_ + "." + member.name;
        lua_pushlstring(L_, qualified.data(), qualified.size());
        // The candidates hold bare stub pointers, so the stub values go along as upvalues from 3
        // on, or the collector could free them once the stubs table is gone. Lua allows a C
        // closure 255 upvalues, which leaves room for 253 forms.
        for (int stub : member.stubs) lua_rawgeti(L_, base_ + 3, stub);
        lua_pushcclosure(L_, &Dispatch, 2 + count);
        RawSetField(L_, target, member.name.c_str());
    }
    // A library's static properties need the member-access functions too, so they go in a metatable of its own.
    lua_pushnil(L_);
    const bool properties = lua_next(L_, base_ + 4) != 0;
    if (properties) lua_pop(L_, 2);
    if (form_ == Form::Library && properties) {
        lua_newtable(L_);
        SetFromRegistry(L_, "Bridge_Index", "__index");
        SetFromRegistry(L_, "Bridge_NewIndex", "__newindex");
        // From here `target` is the new metatable and no longer the library's table. The functions
        // had to be stored before this, or they would land in the metatable.
        lua_replace(L_, target);
    }
    if (form_ == Form::Class || properties) {
        lua_pushnil(L_);
        while (lua_next(L_, base_ + 4)) {
            // The key is doubled because `lua_rawset` takes one copy with the value and `lua_next`
            // needs the other to go on: key, value becomes key, key, value.
            lua_pushvalue(L_, -2);
            lua_insert(L_, -2);
            lua_rawset(L_, target);
        }
        lua_pushvalue(L_, target);
        lua_setmetatable(L_, base_ + 1);
    }
    if (std::ranges::find(members_, "New", &Member::name) == members_.end()) {
        lua_pushlstring(L_, name_.data(), name_.size());
        lua_pushcclosure(L_, &NoConstructor, 1);
        RawSetField(L_, target, "New");
    }
    lua_settop(L_, base_);
}

// Leaves the enumeration's table below its metatable. `RegisterEnum` counts on that order when it
// stores members, and `EndEnum` joins the two.
void BeginEnum(lua_State* L, const engine::TypeInfo& info) {
    CreateTable(L, info.name);
    PushMetatable(L, info.name);
    SetFromRegistry(L, "Bridge_EnumIndex", "__index");
}

void EndEnum(lua_State* L) {
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

// ---- The delegate factory ------------------------------------------------------------------------------------

bool FactoryCleared(lua_State* L) {
    return InterpreterOf(L).delegateFactoryCleared;
}

void LogUnregistered(std::string_view typeName) {
    Debugger::LogError("Delegate {} not register", typeName);
}

namespace {

void RegisterDelegateFactory(lua_State* L) {
    CreateTable(L, "DelegateFactory");
    // Takes the makers known when the factory is imported, so a callback type added after that has
    // no entry in this interpreter.
    for (const auto& [key, maker] : DelegateMakers()) {
        lua_pushcfunction(L, maker);
        RawSetField(L, -2, key.c_str());
    }
    lua_pushcfunction(L, [](lua_State* S) {
        if (lua_gettop(S) != 0) RaiseArgumentCount(S, "DelegateFactory.Clear");
        // From then on, adding a plain script function to a callback logs an error and gives the
        // callback back unchanged.
        InterpreterOf(S).delegateFactoryCleared = true;
        return 0;
    });
    RawSetField(L, -2, "Clear");
    lua_pushliteral(L, "DelegateFactory");
    lua_pushcclosure(L, &NoConstructor, 1);
    RawSetField(L, -2, "New");
}

// The comma expression runs the registration during static initialization; the map is a
// function-local static, so it exists by then.
const bool kFactoryAdded = (AddRegistration("DelegateFactory", "DelegateFactory", &RegisterDelegateFactory), true);

} // namespace

} // namespace tarsk::script
