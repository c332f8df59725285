#pragma once

#include "client/account/screens/EventHandler.h"
#include "client/account/screens/LocalizeHelper.h"
#include "client/account/screens/LoginPage.h"
#include "client/account/screens/MessageBoxConfirm.h"
#include "client/account/screens/MessageTip.h"
#include "client/account/screens/RegisterPageByEmail.h"
#include "client/account/screens/RegisterPageByPhone.h"
#include "client/account/screens/SDK.h"
#include "client/account/screens/SDKChooser.h"
#include "client/account/screens/SDKUIUtils.h"
#include "client/platform/WebViewBrowser.h"
#include "client/platform/WebViewWatchDog.h"

namespace tarsk {

using ScreensTypes = TypeList<SDK, SDKChooser, EventHandler, MessageBoxConfirm, MessageBoxConfirm::ReturnHandler,
                              MessageTip, SDKUIUtils, LocalizeHelper, LoginPage, RegisterPage, RegisterPageByEmail,
                              RegisterPageByPhone, WebViewBrowser, WebViewWatchDog>;

} // namespace tarsk
