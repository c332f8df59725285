#pragma once

#include "client/platform/GlobalSDKAdapter.h"
#include "client/platform/services/Global_Data.h"
#include "client/platform/services/Global_Facebook_Reporter.h"
#include "client/platform/services/Global_GoogleGameServices.h"
#include "client/platform/services/LocalNotification.h"

namespace tarsk {

/// The outside providers and the small platform services, as scripts see them.
using ProviderTypes =
    TypeList<Global_FacebookSDK, Global_Google_SignIn_Config, Global_Google_SignIn, Global_GameCenterSDK,
             Global_TwitterSDK, Report_Facebook_ParmentsValue, Global_Facebook_Reporter, Global_GoogleGameServices,
             Global_Data, TimeSpan, LocalNotification>;

} // namespace tarsk
