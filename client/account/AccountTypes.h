#pragma once

#include "client/account/Localize.h"
#include "client/account/service/AnnounceSystem.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/service/ErrorCode.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/BrowserForTessel.h"
#include "client/account/store/DeviceInfoForTessel.h"
#include "client/account/store/KeyChainForTessel.h"

namespace tarsk {

using AccountTypes =
    TypeList<Localize, EnumUtility, SDKConfig, SDKCore, OrvelHTTP, OrvelCustomHTTP, AuthSystem, AnnounceSystem,
             innerAuth, IKeyChain, KeyChainForTessel, IDeviceInfo, DeviceInfoForTessel, IBrowser, BrowserForTessel>;

} // namespace tarsk
