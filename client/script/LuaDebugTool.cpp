/*
 * Turns a script value into a list of named, printable entries: the elements of an array, or the
 * readable properties of a boxed native value and its bases. `getUserDataInfo` pushes the value
 * and reads its parts through Lua, and `InfoOfTop` takes each part off the stack as it describes
 * it.
 */
#include "client/script/LuaDebugTool.h"

#include "client/core/Debugger.h"
#include "client/script/LuaBinder.h"
#include "client/script/LuaScriptMgr.h"

#include <algorithm>

namespace tarsk {
namespace {

/// Describes the value at the top of the stack, and pops it.
std::shared_ptr<LuaValueInfo> InfoOfTop(lua_State* L, std::string name) {
    auto info = std::make_shared<LuaValueInfo>();
    info->name = std::move(name);
    const int type = lua_type(L, -1);
    if (type == LUA_TNIL) {
        info->valueType = " ";
        info->valueStr = "Null";
    } else {
        const script::Box* box = script::ToBox(L, -1);
        info->valueType = box ? std::string(box->type->name) : lua_typename(L, type);
        info->isValue = type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TBOOLEAN;
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, -2);
        // `tostring` can run a metamethod that fails, so it is called protected and a failure
        // shows as "?". Either way one result lies above the value, and the two pops below remove
        // both.
        info->valueStr = lua_pcall(L, 1, 1, 0) == 0 && lua_isstring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return info;
}

} // namespace

std::vector<std::shared_ptr<LuaValueInfo>> LuaDebugTool::getUserDataInfo(const LuaValue& obj) {
    std::vector<std::shared_ptr<LuaValueInfo>> infos;
    LuaScriptMgr* scripts = LuaScriptMgr::Instance();
    lua_State* L = scripts ? scripts->GetL() : nullptr;
    if (!L) return infos;
    const int top = lua_gettop(L);
    script::Marshal<LuaValue>::Push(L, obj);
    const int target = lua_gettop(L);
    const script::Box* box = script::ToBox(L, target);
    if (box && box->access && box->type->name == "Array") {
        lua_getfield(L, target, "Length");
        const int count = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        for (int i = 0; i < count; ++i) {
            lua_pushinteger(L, i);
            lua_gettable(L, target);
            infos.push_back(InfoOfTop(L, "[" + std::to_string(i) + "]"));
        }
    } else if (box) {
        lua_getmetatable(L, target);
        while (lua_istable(L, -1)) {
            std::vector<std::string> names;
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                // Properties are tables with their getter at 1, as `Registration::AddProperty`
                // builds them, so methods and write-only properties are left out. The string check
                // also matters to `lua_next`, because `lua_tostring` would convert a number key in
                // place.
                if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1) && !lua_getmetatable(L, -1)) {
                    lua_rawgeti(L, -1, 1);
                    if (lua_isfunction(L, -1)) names.emplace_back(lua_tostring(L, -3));
                    lua_pop(L, 1);
                }
                lua_pop(L, 1);
            }
            std::ranges::sort(names);
            // Getters run only after the traversal, since one could add fields to this metatable
            // and `lua_next` does not allow that.
            for (const std::string& name : names) {
                lua_getfield(L, -1, name.c_str());
                lua_rawgeti(L, -1, 1);
                lua_remove(L, -2);
                lua_pushvalue(L, target);
                if (lua_pcall(L, 1, 1, 0) != 0) {
                    Debugger::LogError("{}: {}", name, script::ErrorText(L, -1));
                    lua_pop(L, 1);
                    // A getter that fails still gets its entry, shown as "Null".
                    lua_pushnil(L);
                }
                infos.push_back(InfoOfTop(L, name));
            }
            if (!lua_getmetatable(L, -1)) break;
            lua_remove(L, -2);
        }
    }
    lua_settop(L, top);
    return infos;
}

} // namespace tarsk
