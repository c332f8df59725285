#pragma once

#include "client/core/Callbacks.h"
#include "client/core/Const.h"
#include "client/core/Debugger.h"

namespace tarsk {

using CoreTypes = TypeList<Const, Debugger, Callback, CallbackInt, CallbackFloat, CallbackAsset, CallbackObject,
                           CallbackTex2D, CallbackBytes, CallbackString, ObjectDelegate>;

} // namespace tarsk
