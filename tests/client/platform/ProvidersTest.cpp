/*
 * Runs the client against an account service on this machine, for the tests of logins, binds and
 * shares. One service and one packed game serve a whole suite, while the client is started anew
 * for each test. The packed Lua script notes what the client tells the game as lines of text,
 * which Calls() reads back. The pump methods step frames and gather the tips on screen between
 * them, so a test can wait for a call or for a tip.
 */
#include "tests/client/platform/ProvidersTest.h"

#include "apps/tarsk-pack/Packer.h"
#include "apps/tarsk-services/AccountService.h"
#include "apps/tarsk-services/TlsAuthority.h"
#include "client/account/Localize.h"
#include "client/account/screens/MessageBoxConfirm.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"
#include "client/ui/MsgTip.h"
#include "client/ui/UIManager.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/device/FacebookClient.h"
#include "engine/toolkit/Label.h"

#include <nlohmann/json.hpp>

namespace tarsk::test {

// The order matters: the service needs the authority, the settings need the port of the running
// service, and the packer needs the settings and the script already written.
void ProvidersTest::SetUpTestSuite() {
    authority_ = new services::TlsAuthority;
    // Port 0 lets the system pick a free port, so the settings below must ask the service which
    // one it got.
    service_ = new services::AccountService(*authority_, {.port = 0, .clientKey = "t4rskSvc2k1x"});
    packed_ = new TempFolder;
    packed_->Write("game/settings.json", fmt::format(R"({{"account": {{"port": {}}}}})", service_->Port()));
    // The script writes nil as "nil" and an empty string as nothing, so that the tests can tell
    // the two apart in a bind's line. Watch() is a function of its own because the login callback
    // can only be set once the SDK manager exists, which Boot() waits for.
    packed_->Write("game/content/Lua/sys/Start.lua", R"(
        import('Com.Orvel.Framework.Utils.ioo')
        import('DelegateFactory') import('Com.Orvel.Framework.Manager.SDKManager')
        import('Com.Orvel.Framework.Manager.CustomLoginRet') import('Com.Orvel.Framework.Manager.Global_GameCenterSDK')
        import('Com.Orvel.Framework.Manager.Global_Google_SignIn_Config')
        import('Com.Orvel.Framework.Manager.Global_Facebook_Reporter') import('Com.Orvel.Framework.Manager.Global_Data')
        import('LocalNotification') import('TimeSpan') import('Com.Orvel.Framework.Manager.Global_GoogleGameServices')
        ioo = Com.Orvel.Framework.Utils.ioo
        Reporter = Com.Orvel.Framework.Manager.Global_Facebook_Reporter
        Push = Com.Orvel.Framework.Manager.Global_Data
        Games = Com.Orvel.Framework.Manager.Global_GoogleGameServices
        GameManager = {}
        function g_StaticLuaScript() return {} end
        function LateUpdate() end function FixedUpdate() end function OnLevelWasLoaded() end
        function GameManager.Start() end
        function GameManager.OnInitOK() end
        function GameManager.OnApplicationQuit() end
        function Update() end
        calls = {}
        local function text(v) if v == nil then return 'nil' end return tostring(v) end
        local function note(line) calls[#calls + 1] = line end
        GuestBindPanel = {}
        function GuestBindPanel.bindGuestLoginInformation(platform, id, token, message)
            note('bind ' .. text(platform) .. ' | ' .. text(id) .. ' | ' .. text(token) .. ' | ' .. text(message))
        end
        function GamesAnswer(success, message) note('games ' .. text(success) .. ' ' .. text(message)) end
        function GamesLogout(success, message) note('logout ' .. text(success) .. ' ' .. text(message)) end
        function Watch()
            ioo.sdkManager.onLogin = DelegateFactory.Com_Orvel_Framework_Manager_SDKManager_OnLogin(function(ret)
                lastLogin = ret
                note('login ' .. ret.platformType .. ' ' .. ret.openId)
            end)
        end
        -- What a game does with a provider's login: it asks the account service for its own account.
        function ServiceLogin()
            local ret = lastLogin
            local form = '{"platform_type":' .. ret.platformType .. ',"orvel_id":"' .. ret.openId ..
                         '","orvel_token":"' .. ret.openKey .. '"}'
            ioo.sdkManager:thirdPlatformLogin(form, DelegateFactory.Com_Orvel_Framework_Manager_SDKManager_JsonCallback(function(json)
                note('service ' .. json)
            end))
        end
    )");
    pack::Packer({.games = {SourceFolder() / "games/base", *packed_ / "game"}, .out = *packed_ / "out"}).Pack();
    authority_->WriteCertificate(*packed_ / "out/services-ca.pem");
}

// Deletes in reverse order of creation, since the service was built on the authority. The exchange
// leaves null pointers, ready for the next suite that uses this fixture.
void ProvidersTest::TearDownTestSuite() {
    delete std::exchange(packed_, nullptr);
    delete std::exchange(service_, nullptr);
    delete std::exchange(authority_, nullptr);
}

void ProvidersTest::SetUp() {
    // The path has to be in the options before the base class sets up the client.
    options.package = *packed_ / "out/package";
    CoreTest::SetUp();
    Boot();
}

// Brings the client to a known idle state. A failed assertion leaves only this method, not the
// test that called it.
void ProvidersTest::Boot() {
    application->LoadFirstScene();
    ASSERT_TRUE(StepUntil([] { return ioo::sdkManager() && ioo::luaMgr() && ioo::uiManager(); }));
    Run("Watch()");
    // The account screens ask for the common configuration as they start; the Facebook client starts a frame later.
    ASSERT_TRUE(StepUntil([] { return Busy() == 0 && engine::FacebookClient::Current().IsInitialized(); }));
}

// Starts the client again while the service keeps running. The script is loaded anew, so its list
// of calls is empty, whereas accounts and stored logins remain.
void ProvidersTest::Restart() {
    Quit();
    Start();
    Boot();
}

// tostring turns any value into text, so a boolean comes back as "true" or "false", a number as
// "2" and a missing value as "nil".
std::string ProvidersTest::Eval(const std::string& expression) {
    return *Run("return tostring(" + expression + ")")->front().As<std::string>();
}

std::vector<std::string> ProvidersTest::Calls() const {
    const auto values = ioo::luaMgr()->DoString("return table.concat(calls, '\\n')");
    const std::string all = *values->front().As<std::string>();
    // The empty list is handled apart from the split, so that no calls gives a size of 0. An entry
    // must not contain a line break, or it would count as two.
    return all.empty() ? std::vector<std::string>() : engine::Split(all, '\n');
}

// Adds the texts of the tips that show right now, each text once and in the order first seen. A
// test that wants to see the same text again has to clear the list.
void ProvidersTest::CollectTips() {
    UIManager* ui = ioo::uiManager();
    SceneObject* panel = ui ? ui->MsgRoot()->Owner().Child("MsgPanel") : nullptr;
    // There is no panel while the interface is not yet built, and then there are no tips to
    // gather.
    if (!panel) return;
    for (MsgTip* tip : panel->GetComponentsInChildren<MsgTip>()) {
        if (!tip->Owner().IsActiveInHierarchy()) continue;
        for (const char* style : {"style0/lblMsg", "style1/lblMsg"}) {
            SceneObject* label = tip->Owner().Child(style);
            if (!label || !label->IsActiveInHierarchy()) continue;
            const std::string text = label->GetComponent<toolkit::Label>()->Text();
            if (std::ranges::find(tips, text) == tips.end()) tips.push_back(text);
        }
    }
}

void ProvidersTest::Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
        CollectTips();
    }
}

bool ProvidersTest::PumpUntil(const std::function<bool()>& condition) {
    return StepUntil([&] {
        // Tips are gathered before the condition is asked, so that it can look for one that
        // appeared in this frame.
        CollectTips();
        return condition();
    });
}

bool ProvidersTest::PumpUntilCalls(std::size_t count) {
    // More calls than asked for also pass; a test that allows no extra call must check the size
    // itself.
    return PumpUntil([&] { return Calls().size() >= count; });
}

// Signs in as a guest, confirming the box that asks first, and returns the guest's id, or an empty
// string if no box appears.
std::string ProvidersTest::GuestLogin() {
    const std::size_t before = Calls().size();
    Run("ioo.sdkManager:chooseSDK(1, 1)");
    MessageBoxConfirm* box = nullptr;
    // Expectations are used here because a fatal assertion can only stand in a function that
    // returns void.
    EXPECT_TRUE(StepUntil([&] {
        const auto boxes = engine::Scene::Current().FindAll<MessageBoxConfirm>();
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
    }));
    if (!box) return {};
    box->OnClickConfirm();
    EXPECT_TRUE(PumpUntilCalls(before + 1));
    return Eval("lastLogin.openId");
}

std::string ProvidersTest::ServiceLoginOfLastResult() {
    const std::size_t before = Calls().size();
    Run("ServiceLogin()");
    EXPECT_TRUE(PumpUntilCalls(before + 1));
    const std::string reply = Calls().back();
    // The reply reads "service {...}", so the JSON starts after the first space. A reply that is
    // no object, or one without "kqid", gives an empty string.
    const std::optional<engine::Json> json = engine::ParseJsonObject(reply.substr(reply.find(' ') + 1));
    return json && json->contains("kqid") ? engine::TextOf(json->at("kqid")) : std::string();
}

int ProvidersTest::Busy() {
    return OrvelHTTP::Task();
}

bool ProvidersTest::Logs(const std::vector<std::string>& texts) const {
    for (const std::string& line : Logged()) {
        for (const std::string& text : texts) {
            // An empty text is skipped because it would be found in every line, for example when a
            // token was never set.
            if (!text.empty() && line.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

// A key without a text gives an empty string.
std::string ProvidersTest::Text(std::string_view key) {
    return Localize::Text(key).value_or("");
}

} // namespace tarsk::test
