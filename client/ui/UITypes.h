#pragma once

#include "client/ui/BaseLua.h"
#include "client/ui/MsgBox.h"
#include "client/ui/MsgTip.h"
#include "client/ui/MsgTips.h"
#include "client/ui/UIManager.h"

namespace tarsk {

using UITypes = TypeList<UIManager, UIManager::LayerDepth, BaseLua, MsgBox, MsgTips, MsgTip>;

} // namespace tarsk
