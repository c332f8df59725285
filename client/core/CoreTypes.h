#pragma once

#include "client/content/download/DownloadManager.h"
#include "client/core/Callbacks.h"
#include "client/core/CaptureScreenshot.h"
#include "client/core/CommonValueType.h"
#include "client/core/ComponentUtils.h"
#include "client/core/Const.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/GameManager.h"
#include "client/core/TimerInfo.h"
#include "client/core/TimerManager.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"

namespace tarsk {

using CoreTypes =
    TypeList<Const, Debugger, ioo, GameManager, GameManager::CHANNEL_TYPE, ComponentUtils, CommonValueType, TimerInfo,
             TimerManager, FileUtils, FileUtils::FileMode, FileUtils::FilterFunc, Util, LocalDateTime,
             CaptureScreenshot, Callback, CallbackInt, CallbackFloat, CallbackAsset, CallbackObject, CallbackTex2D,
             CallbackBytes, CallbackString, ObjectDelegate>;

} // namespace tarsk
