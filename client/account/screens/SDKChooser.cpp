#include "client/account/screens/SDKChooser.h"

#include "client/account/screens/SDK.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"

namespace tarsk {

namespace {

void Choose(int type, bool force) {
    if (SDKManager* manager = ioo::sdkManager()) manager->chooseSDK(type, force ? 1 : 0);
}

} // namespace

void SDKChooser::Start() {
    if (GuestBtn) GuestBtn->SetActive(true);
    if (SceneObject* gameCenter = Owner().Child("main/btnGameCenter")) gameCenter->SetActive(false);
}

void SDKChooser::onClickFacebook() {
    Choose(51, true);
}

void SDKChooser::onClickGoogle() {
    Choose(52, true);
}

void SDKChooser::onClickGameCenter() {
    Choose(53, true);
}

void SDKChooser::onClickGuestLogin() {
    Choose(1, true);
}

void SDKChooser::onClickOrvelLogin() {
    Choose(2, true);
}

void SDKChooser::onClickRegister() {
    Choose(2, false);
    if (SDK* screens = SDK::Instance()) screens->CreateRegisterPageByEmail();
}

} // namespace tarsk
