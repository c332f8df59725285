#pragma once

#include "client/script/LuaDebugTool.h"
#include "client/script/LuaHelper.h"

namespace tarsk {

using ScriptTypes = TypeList<LuaHelper, LuaDebugTool, LuaValueInfo>;

} // namespace tarsk
