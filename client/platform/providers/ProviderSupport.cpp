/*
 * Gives the providers null-tolerant access to the account store, texts, tips and script panel, and
 * gives the provider interface its default quit, which asks the player to confirm. The managers
 * are looked up on each call, so nothing here keeps a pointer that could go stale.
 */
#include "client/platform/providers/ProviderSupport.h"

#include "client/account/Localize.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/service/SDKCore.h"
#include "client/core/ioo.h"
#include "client/platform/ExitConfirmation.h"
#include "client/platform/providers/GlobalSDKInterface.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"

namespace tarsk {

void GlobalSDKInterface::quit() {
    ExitConfirmation::Ask();
}

namespace providers {

std::shared_ptr<IKeyChain> KeyChain() {
    const SDKCore* core = SDKCore::Instance();
    return core && core->authSystem() ? core->authSystem()->keychain : nullptr;
}

// Unlike the account store lookup, this throws instead of returning none, so callers may use the
// result without a test.
std::shared_ptr<AuthSystem> Auth() {
    const SDKCore* core = SDKCore::Instance();
    if (!core || !core->authSystem()) throw Error("there is no account service core");
    return core->authSystem();
}

std::string Text(std::string_view key) {
    // A missing text becomes empty, so a caller that appends an error code still shows the code.
    return Localize::Text(key).value_or("");
}

void Tip(const std::string& text) {
    if (UIManager* ui = ioo::uiManager()) ui->PopMsg(text, 1, nullptr);
}

void BindPanel(int platform, LuaValue userId, LuaValue token, LuaValue message) {
    if (LuaScriptMgr* scripts = ioo::luaMgr()) {
        scripts->CallLuaFunction(
            "GuestBindPanel.bindGuestLoginInformation",
            LuaValues{LuaValue(platform), std::move(userId), std::move(token), std::move(message)});
    }
}

} // namespace providers
} // namespace tarsk
