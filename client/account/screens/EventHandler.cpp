/*
 * Hooks seven account events to static handlers on waking and unhooks them when the component
 * ends. The five error events share one handler that finishes in a toast, while a registration
 * goes straight on to a login with the same type, name and password. The handlers use nothing of
 * the instance, which only owns the subscription ids and the flag that says they are live.
 */
#include "client/account/screens/EventHandler.h"

#include "client/account/Localize.h"
#include "client/account/screens/MessageTip.h"
#include "client/account/screens/SDK.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/IKeyChain.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"

namespace tarsk {

void EventHandler::Awake() {
    AuthSystem::Events& events = AuthSystem::events();
    // An id's place in this array is its only link to its event: Destroy takes 0 from OnLoginError
    // and so on up to 6 from OnBindRealInfo, so change both lists together.
    subscriptions_ = {events.OnLoginError.Add(&Default_Error_Handler),
                      events.OnRegisterError.Add(&Default_Error_Handler),
                      events.OnSendPhoneCodeError.Add(&Default_Error_Handler),
                      events.OnBindRealInfoError.Add(&Default_Error_Handler),
                      events.OnQueryRealStatusError.Add(&Default_Error_Handler),
                      events.OnRegister.Add(&AuthSystem_OnRegister),
                      events.OnBindRealInfo.Add(&AuthSystem_OnBindRealInfo)};
    listening_ = true;
}

void EventHandler::Destroy() {
    // Reading and clearing the flag in one step lets an explicit Destroy be followed by OnDestroy
    // without removing anything twice.
    if (!std::exchange(listening_, false)) return;
    AuthSystem::Events* existing = AuthSystem::existingEvents();
    if (!existing) return;
    AuthSystem::Events& events = *existing;
    events.OnLoginError.Remove(subscriptions_[0]);
    events.OnRegisterError.Remove(subscriptions_[1]);
    events.OnSendPhoneCodeError.Remove(subscriptions_[2]);
    events.OnBindRealInfoError.Remove(subscriptions_[3]);
    events.OnQueryRealStatusError.Remove(subscriptions_[4]);
    events.OnRegister.Remove(subscriptions_[5]);
    events.OnBindRealInfo.Remove(subscriptions_[6]);
}

void EventHandler::Default_Error_Handler(ErrorCode error, const std::string& msg) {
    std::string shown = msg;
    if (error == ErrorCode::RetErrAccountNotExist) {
        const SDKManager* manager = ioo::sdkManager();
        const SDK* screens = SDK::Existing();
        SDKCore* core = screens && screens->core() ? screens->core() : SDKCore::Instance();
        // Stored accounts of type 1 are cleared only when the current login is of type 1;
        // otherwise just the text changes.
        if (manager && manager->CurrentLoginSDKType() == 1 && core && core->authSystem() &&
            core->authSystem()->keychain) {
            core->authSystem()->keychain->clearAccount(1);
        }
        shown = Localize::Text("guest_account_not_valid").value_or(msg);
    }
    MessageTip::CreateTips(shown, nullptr);
}

void EventHandler::AuthSystem_OnRegister(int type, const std::string& userName, const std::string& password) {
    if (SDKCore* core = SDKCore::Instance(); core && core->authSystem()) {
        core->authSystem()->Login(type, userName, password);
    }
}

} // namespace tarsk
