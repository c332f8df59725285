/*
 * Checks the facade between the login adapters and the game's scripts, together with the common
 * configuration, the quit question and a repeated boot. The script-facing tests call the facade or
 * an adapter directly and compare what the Lua callbacks recorded, as read by Calls(). The others
 * step frames until a state is reached, and where a surplus answer or request would matter they
 * step on until idle before they count.
 */
#include "client/account/service/AnnounceSystem.h"
#include "client/account/service/SDKConfig.h"
#include "client/core/GameConfig.h"
#include "client/core/GameManager.h"
#include "client/platform/GlobalSDKAdapter.h"
#include "client/ui/MsgBox.h"
#include "engine/application/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "tests/client/account/AccountTest.h"

#include <nlohmann/json.hpp>

namespace tarsk::test {
namespace {

using Facade = AccountTest;

// The first argument of chooseSDK() decides the adapter: 0 and 200001 give the global one, 1 gives
// the account service's. Type 1 also makes the login a guest login.
TEST_F(Facade, TheLoginTypePicksTheAdapterAndBindsTheResultsToTheScripts) {
    facade().chooseSDK(0, 1);
    EXPECT_EQ(facade().sdk(), facade().GlobalSDK());
    EXPECT_EQ(facade().CurrentLoginSDKType(), 0);
    EXPECT_FALSE(facade().IsGuestLogin);
    auto ret = std::make_shared<CustomLoginRet>();
    ret->openId = "provider-7";
    ret->platformType = 51;
    // The result has no openKey, so the script joins an empty text between two spaces, which
    // explains the double space in the expected line.
    facade().GlobalSDK()->OnLogin(ret);
    // The account service's adapter keeps the binding it had.
    facade().OrvelSDK()->AuthSystem_OnLogin("10001", "t0ken");
    EXPECT_THAT(Calls(), ElementsAre("login provider-7  51", "login 10001 t0ken 0"));

    facade().chooseSDK(200001, 0);
    EXPECT_EQ(facade().sdk(), facade().GlobalSDK());
    EXPECT_EQ(facade().CurrentLoginSDKType(), 200001);
    facade().chooseSDK(1, 0);
    EXPECT_EQ(facade().sdk(), facade().OrvelSDK());
    EXPECT_TRUE(facade().IsGuestLogin);
    EXPECT_TRUE(facade().IsGuestHaveBind());
}

TEST_F(Facade, TheDisplayNameOfTheLoginGoesToTheScripts) {
    // Defines the panel callback at run time and lets it write to the same table as the login
    // callbacks, so Calls() sees the names too.
    Run(R"(LoginPanel = {} function LoginPanel.retLoginInUserOrvelCallback(name) calls[#calls + 1] = 'name ' .. name end)");
    facade().chooseSDK(0, 0);
    facade().requestLoginInUserName();
    // The name follows the recorded type, not the chosen adapter: type 1 answers "Guest", and type
    // 2 answers with the account stored just before.
    facade().recordRecentLoginType(1);
    facade().requestLoginInUserName();
    keychain().setAccount(2, "shown@example.org", "Shown-Pass-44", "shown@example.org", std::nullopt);
    facade().recordRecentLoginType(2);
    facade().requestLoginInUserName();
    EXPECT_THAT(Calls(), ElementsAre("name unknow name", "name Guest", "name shown@example.org"));
}

TEST_F(Facade, APurchaseAnswerBecomesARecordForTheScripts) {
    // A numeric text is accepted as the recharge type, and a null or missing type becomes 4. A
    // null productID reaches the script as an empty text, a missing one as nil, hence "recharge
    // nil 3" with two spaces.
    const struct {
        std::string answer;
        std::string expected;
    } cases[] = {
        {R"({"rechargeType":4,"productID":"p","orderID":"o"})", "recharge p o 4"},
        {R"({"rechargeType":"3","productID":null})", "recharge  nil 3"},
        {R"({"rechargeType":null})", "recharge nil nil 4"},
        {R"({})", "recharge nil nil 4"},
    };
    for (const auto& entry : cases) {
        Run("calls = {}");
        facade().OnPayBack(entry.answer);
        EXPECT_THAT(Calls(), ElementsAre(entry.expected)) << entry.answer;
    }
    Run("calls = {}");
    // Neither text reaches the script callback; each leaves one error, in the order of the calls.
    facade().OnPayBack(R"({"rechargeType":"four"})");
    facade().OnPayBack("not json");
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is no integer"), HasSubstr("no JSON object")));
}

TEST_F(Facade, TheCommonConfigurationAnswersFromItsCacheBeforeEachOfFiveTriesAndThenTellsTheFailure) {
    AnnounceSystem& announcements = *SDKManager::anceSystem();
    // The cached reply is a precondition: it supplies the "0" answers below while the server
    // cannot be reached.
    ASSERT_TRUE(announcements.CommonConfigCache()) << "the screens asked for it as they started";
    // Nothing listens on this port.
    UseApiBase("https://127.0.0.1:1/v1/");
    SDKConfig::Current().remoteServerTest = "https://127.0.0.1:1/v1/";
    std::vector<std::string> answers;
    announcements.RequestCommonConfig(
        [&](const engine::Json& reply) { answers.push_back(engine::TextOf(reply["ret"])); });
    // Five tries give five cached answers, and the failure after the last one makes six. Stepping
    // until idle afterwards would bring a seventh into the list if there were one.
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 6; }));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_THAT(answers, ElementsAre("0", "0", "0", "0", "0", "1"));
    EXPECT_EQ(announcements.RetryCount(), 0);

    // The handler has to run inside the call, because the network is back on the next line and no
    // frame is stepped before the check.
    engine::Input::Current().reachability = engine::Reachability::None;
    std::vector<std::string> failures;
    announcements.RequestAnnounce(1, [&](const engine::Json& reply) { failures.push_back(reply.dump()); });
    engine::Input::Current().reachability = engine::Reachability::Wifi;
    EXPECT_THAT(failures, ElementsAre(R"({"ret":"1","error":"No network. Please check your connection"})"));
}

TEST_F(Facade, QuittingAsksFirstAndACancelLetsTheNextBackKeyAskAgain) {
    GameManager& boot = *ioo::gameManager();
    boot.QuitApp();
    SceneObject* box = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (MsgBox* found : engine::Scene::Current().FindAll<MsgBox>()) box = &found->Owner();
        return box != nullptr;
    }));
    EXPECT_TRUE(boot.PressedQuit());
    box->GetComponent<MsgBox>()->OnCancel();
    // The flag falls some frames after the cancel, so it is waited for. While it is set, the quit
    // question counts as already asked.
    ASSERT_TRUE(StepUntil([&] { return !boot.PressedQuit(); }));
    EXPECT_FALSE(application->IsQuitRequested());
}

TEST_F(Facade, ASecondBootChainKeepsTheOneScreensObjectSoARegistrationLogsInOnce) {
    // Runs the boot chain again on a running client. A second screens object would also react to
    // the registration and send a login of its own.
    ioo::gameManager()->Init();
    ASSERT_TRUE(StepUntilIdle());
    const auto logins = [] {
        return std::ranges::count(service().Requests(), std::string("login"),
                                  [](const auto& request) { return request.first; });
    };
    // The service lives for the whole suite and its list holds requests of earlier tests, so the
    // count is compared with this value and not with zero.
    const auto before = logins();
    auth().Register("once@example.org", "Once-Pass-55", "once@example.org", "", "");
    ASSERT_TRUE(StepUntil([&] { return logins() > before; }));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(logins(), before + 1);
}

} // namespace
} // namespace tarsk::test
