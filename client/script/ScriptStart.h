#pragma once

#include "client/script/LuaScriptMgr.h"

#include <memory>

namespace tarsk {

/// Reads script files through the resource facade of the object "GameManager": from the content's bundles, enciphered
/// or not. Without a facade there is no file.
LuaScriptMgr::Reader ResourceScriptReader();

/// The boot's script start: a new runtime numbered `index`, started ("sys/Init.lua", "sys/Start"), then
/// "GameManager.Start", each file that "g_StaticLuaScript" names and `startLua`. A script error passes to the caller,
/// and ends the boot chain there.
std::unique_ptr<LuaScriptMgr> StartScripts(const std::string& startLua, int index,
                                           LuaScriptMgr::Reader reader = ResourceScriptReader());

} // namespace tarsk
