#pragma once

#include "client/core/GameConfig.h"
#include "client/core/native/Platform.h"
#include "client/core/native/PlatformAdapter.h"

namespace tarsk {

using NativeTypes = TypeList<GameConfig, Platform, PlatformAdapter, PlatformAdapter::CallbackString>;

} // namespace tarsk
