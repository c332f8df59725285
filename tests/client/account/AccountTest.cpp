/*
 * Builds the fixture that the account tests share: a packed game and a local TLS account service
 * made once per suite, and a freshly booted client for each test. The suite set-up depends on its
 * order, because the settings file carries the service's port and the certificate's path, and the
 * packer then packs that file. Login and purchase results travel from the facade to callbacks set
 * by the packed Lua script, which appends them to its table `calls`; Calls() reads that table back
 * as lines. SetUp() and Restart() both end in Boot(), so a restarted client reaches the same
 * state.
 */
#include "tests/client/account/AccountTest.h"

#include "client/account/service/OrvelHTTP.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/DeviceInfoForTessel.h"
#include "client/account/store/KeyChainForTessel.h"
#include "client/core/GameConfig.h"
#include "engine/base/Text.h"

namespace tarsk::test {

void AccountTest::SetUpTestSuite() {
    packed_ = new TempFolder;
    authority_ = new services::TlsAuthority;
    // Port 0 lets the system pick a free port, so the settings below ask the service for the real
    // one. The client key has to equal the one in those settings, since request signatures are
    // made from it.
    service_ = new services::AccountService(*authority_, {.port = 0, .clientKey = "k3yOfTh3T3st"});
    authority_->WriteCertificate(*packed_ / "ca.pem");
    packed_->Write("game/settings.json",
                   fmt::format(R"({{"account": {{"port": {}, "clientKey": "k3yOfTh3T3st"}}, "trustedCaFile": "{}"}})",
                               service_->Port(), (*packed_ / "ca.pem").string()));
    packed_->Write("game/content/Lua/sys/Start.lua", R"(
        import('Com.Orvel.Framework.Utils.ioo')
        import('Com.Orvel.Framework.Manager.SDKManager')
        import('Com.Orvel.Framework.Manager.CustomLoginRet')
        import('Com.Orvel.Framework.Manager.CustomPayRet')
        ioo = Com.Orvel.Framework.Utils.ioo
        GameManager = {}
        calls = {}
        local function record(text) calls[#calls + 1] = text end
        function GameManager.Start() end
        function GameManager.OnInitOK()
            local sdk = ioo.sdkManager
            sdk.onLogin = function(ret)
                record('login ' .. ret.openId .. ' ' .. ret.openKey .. ' ' .. ret.platformType)
            end
            sdk.onRecharge = function(ret)
                record('recharge ' .. tostring(ret.productID) .. ' ' .. tostring(ret.orderID) .. ' ' .. ret.RechargeType)
            end
        end
        function GameManager.OnApplicationQuit() end
        function Update() end
        function OnAnswer(json) record('answer ' .. json) end
    )");
    pack::Packer({.games = {SourceFolder() / "games/base", *packed_ / "game"}, .out = *packed_ / "out"}).Pack();
}

// The service holds on to the authority it was built with, so it goes first. The exchange leaves
// null behind instead of a dangling pointer.
void AccountTest::TearDownTestSuite() {
    delete std::exchange(service_, nullptr);
    delete std::exchange(authority_, nullptr);
    delete std::exchange(packed_, nullptr);
}

void AccountTest::SetUp() {
    options.package = *packed_ / "out/package";
    CoreTest::SetUp();
    Boot();
}

void AccountTest::Boot() {
    application->LoadFirstScene();
    // The order of the conditions matters: the Lua manager is reached through the game manager,
    // which may still be null in the first frames.
    ASSERT_TRUE(StepUntil([] { return ioo::gameManager() && ioo::gameManager()->LuaMgr() && ioo::sdkManager(); }));
    UseNativeHttp(false);
    // The account screens set up the core and the store as the facade starts; without them, the same is done here.
    if (!SDKCore::Instance()) {
        SDKCore* core = SDKCore::Initialize();
        core->SetDeviceInfo(std::make_shared<DeviceInfoForTessel>());
        core->authSystem()->keychain = std::make_shared<KeyChainForTessel>();
        facade().getRecentLoginType();
    }
    // Read before chooseSDK(), which replaces the current type with 2.
    restoredType_ = facade().CurrentLoginSDKType();
    facade().chooseSDK(2, 0);
    // The screens ask for the common configuration as they start.
    ASSERT_TRUE(StepUntilIdle());
}

void AccountTest::Restart() {
    Quit();
    Start();
    Boot();
}

void AccountTest::UseNativeHttp(bool native) {
    GameConfig::Current().androidNativeHttp = native;
}

AuthSystem& AccountTest::auth() {
    return *SDKCore::Instance()->authSystem();
}

IKeyChain& AccountTest::keychain() {
    return *auth().keychain;
}

void AccountTest::UseApiBase(const std::string& base) {
    SDKConfig::Current().remoteServer = base;
}

std::vector<std::string> AccountTest::Calls() {
    std::vector<std::string> calls;
    // The doubled backslash leaves the escape for Lua, which joins the records with newlines. With
    // nothing recorded the text is empty, and the loop drops the empty piece, so the result has no
    // entries.
    const auto values = Run("return table.concat(calls, '\\n')");
    for (const std::string& line : engine::Split(*values->front().As<std::string>(), '\n')) {
        if (!line.empty()) calls.push_back(line);
    }
    return calls;
}

bool AccountTest::StepUntilIdle() {
    // The first step gives work that is still waiting a frame to send its request; otherwise a
    // count of zero could end the wait too early.
    Step();
    if (!StepUntil([] { return OrvelHTTP::Task() == 0; })) return false;
    Step(5);
    return true;
}

} // namespace tarsk::test
