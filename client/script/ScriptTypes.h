#pragma once

#include "client/script/LuaHelper.h"

namespace tarsk {

using ScriptTypes = TypeList<LuaHelper>;

} // namespace tarsk
