#pragma once

#include "client/script/LuaScriptMgr.h"

#include <memory>

namespace tarsk {

/// Reads script files through the resource facade of the object "GameManager": from the content's bundles, enciphered
/// or not. Without a facade there is no file.
LuaScriptMgr::Reader ResourceScriptReader();

/// A new runtime numbered `index`, started: "sys/Init.lua" and "sys/Start" have run.
std::unique_ptr<LuaScriptMgr> MakeScripts(int index, LuaScriptMgr::Reader reader = ResourceScriptReader());

/// The boot's script start on a runtime: "GameManager.Start", each file that "g_StaticLuaScript" names, in its order
/// and trimmed, blank names passed over, then `startLua`. A script error or a nil among the names throws, and ends the
/// boot chain there, and so does a missing "g_StaticLuaScript"; a list that returns nothing runs no file.
void RunStart(LuaScriptMgr& scripts, const std::string& startLua);

/// Both, for a fresh runtime.
std::unique_ptr<LuaScriptMgr> StartScripts(const std::string& startLua, int index,
                                           LuaScriptMgr::Reader reader = ResourceScriptReader());

} // namespace tarsk
