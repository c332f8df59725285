#include "client/platform/GlobalSDKAdapter.h"

#include "client/core/Debugger.h"
#include "client/core/native/Platform.h"

namespace tarsk {

void GlobalSDKAdapter::Login() {
    Platform::Login();
}

void GlobalSDKAdapter::Logout() {
    Platform::Logout();
}

void GlobalSDKAdapter::chooseSDK(int pType) {
    Debugger::Log("GlobalSDKAdapter.chooseSDK: no provider signs in for type {}", pType);
}

} // namespace tarsk
