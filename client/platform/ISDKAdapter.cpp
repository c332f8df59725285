/*
 * Carries the phone activity's services that adapters share, in both directions. Purchases and
 * shares go out through `Platform`, except Twitter, which goes through the provider adapter that
 * the facade holds. Answers come back as text: a purchase answer is parsed and raised through
 * `OnRecharge`, a share answer raises `OnShare`, and a quit answer ends the application. The
 * delegates are optional, so an answer with no listener is dropped.
 */
#include "client/platform/ISDKAdapter.h"

#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "client/platform/GlobalSDKAdapter.h"
#include "client/platform/SDKManager.h"
#include "client/ui/MsgBox.h"
#include "client/ui/UIManager.h"
#include "engine/application/Application.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {

void ISDKAdapter::Purchase(int rechargeType, const std::string& productID, const std::string& orderID,
                           const std::string& orderInfo) {
    Platform::Pay(rechargeType, productID, orderID, orderInfo);
}

void ISDKAdapter::Share(int shareType, const std::string& text, const std::string& imgPath, const std::string& url) {
    // Types 1 and 3 hand only the picture and the link to the activity; `text` is used by Twitter
    // alone.
    switch (shareType) {
    case 1: Platform::facebookShare(imgPath, url); break;
    case 2:
        // Twitter is the provider adapter's, whichever adapter is current.
        if (SDKManager* facade = ioo::sdkManager(); facade && facade->GlobalSDK()) {
            facade->GlobalSDK()->TwitterSDK().shareTwitter(url, text, imgPath);
        }
        break;
    case 3: Platform::instagramShare(imgPath, url); break;
    default: break;
    }
}

void ISDKAdapter::OnPayBack(const std::string& orderInfo) {
    const std::optional<engine::Json> order = engine::ParseJsonObject(orderInfo);
    if (!order) {
        Debugger::LogError("OnPayBack: the answer is no JSON object");
        return;
    }
    auto ret = std::make_shared<CustomPayRet>();
    // The result has two levels: the outer optional says whether the member was found, the inner
    // one whether it holds a text.
    const auto text = [&](std::string_view key) { return engine::MemberText(*order, key); };
    // A missing type keeps the default of `CustomPayRet`, while a text such as "abc" ends the
    // method before `OnRecharge`.
    if (const auto type = text("rechargeType"); type && *type) {
        const std::optional<int> number = engine::ParseNumber<int>(**type);
        if (!number) {
            Debugger::LogError("OnPayBack: \"rechargeType\" is no integer");
            return;
        }
        ret->rechargeType = *number;
    }
    // A missing member leaves the target as it was, and a member without a text stores an empty
    // string, so listeners can tell the two apart.
    const auto field = [&](std::string_view key, std::optional<std::string>& target) {
        if (const auto value = text(key)) target = value->value_or("");
    };
    field("productID", ret->productID);
    field("orderID", ret->orderID);
    field("receiptDetail", ret->receiptDetail);
    if (const auto extension = text("extension"); extension && *extension) {
        ret->extraData = **extension;
        Debugger::Log("{}", **extension);
    }
    if (OnRecharge) OnRecharge(ret);
}

void ISDKAdapter::OnShareBack(const std::string& ret) {
    Debugger::Log("OnShareBack ret:{}", ret);
    if (OnShare) OnShare();
}

void ISDKAdapter::OnQuitBack(const std::string& ret) {
    Debugger::Log("OnQuitBack ret:{}", ret);
    engine::Application::Current().Quit();
}

void ISDKAdapter::OnMessageBoxBack(const std::string& message) {
    Debugger::Log("OnMessageBoxBack message:{}", message);
    // Without a UI manager the message is only logged.
    UIManager* ui = ioo::uiManager();
    if (!ui) return;
    // The box arrives through a callback, so the message is captured by value and outlives this
    // call.
    ui->CreateMsgBox("Prefabs/CommonPrefabs/MsgBox_Ok.prefab", 1000, [message](SceneObject* box) {
        MsgBox* dialog = box ? box->GetComponent<MsgBox>() : nullptr;
        if (!dialog) return;
        dialog->SetTitle("message");
        dialog->Init(message, [](int result) {
            if (result == 1) Debugger::Log("OnMessageBoxBack message ok;");
        });
    });
}

} // namespace tarsk
