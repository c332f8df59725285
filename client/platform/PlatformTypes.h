#pragma once

#include "client/account/service/AnnounceSystem.h"
#include "client/platform/SDKConstants.h"
#include "client/platform/SDKManager.h"

namespace tarsk {

using PlatformTypes = TypeList<SDKManager, ISDKAdapter, OrvelSDKAdapter, GlobalSDKAdapter, CustomLoginRet, CustomPayRet,
                               CustomSdkUserInfo, SDKManager::OnLogin, SDKManager::OnGotUserInfo,
                               SDKManager::OnRecharge, SDKRealnameDelegate, SDKManager::OnWebViewMessage,
                               SDKManager::JsonCallback, LoginPlatformType, RechargePlatformType>;

} // namespace tarsk
