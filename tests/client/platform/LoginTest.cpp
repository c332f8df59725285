/*
 * Tests logins through Facebook, Google and Game Center, the handling of raw login answers,
 * quitting, and shares to Twitter and Facebook. A test usually sets the outcome of a desktop
 * provider, starts the operation from Lua, and steps frames until a tip shows or the scripts note
 * a login. It then checks what was left behind: the busy count, the recent login in the keychain,
 * the current login type and the requests that the provider received. Several tests also make sure
 * that no token got into the log.
 */
#include "client/account/service/AuthSystem.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/IKeyChain.h"
#include "client/core/GameConfig.h"
#include "client/core/GameManager.h"
#include "client/platform/SDKManager.h"
#include "client/script/LuaScriptError.h"
#include "client/ui/MsgBox.h"
#include "engine/device/desktop/DesktopActivity.h"
#include "engine/device/desktop/DesktopFacebook.h"
#include "engine/device/desktop/DesktopTwitter.h"
#include "tests/client/platform/ProvidersTest.h"

namespace tarsk::test {
namespace {

using engine::DesktopActivity;
using engine::DesktopFacebook;
using engine::DesktopTwitter;
using Outcome = DesktopActivity::Outcome;

class ProviderLogins : public ProvidersTest {
protected:
    // Holds no value until a login has been stored, so the tests assert it before they read its
    // fields.
    std::optional<innerAuth> RecentLogin() const {
        return SDKCore::Instance()->authSystem()->keychain->getRecentLoginAccount();
    }
    int LoginType() { return ioo::sdkManager()->CurrentLoginSDKType(); }
};

// Success comes last because the checks after the loop read the login that it stores. The three
// tips differ, so the list of tips need not be cleared between the cases.
TEST_F(ProviderLogins, AFacebookLoginEndsAsTheClientAnswersWithTheBusyCountBackAtZero) {
    const std::string failed = Text("login_facebook_login_failed") + "sandbox: the login failed";
    struct Case {
        Outcome outcome;
        std::string tip;
        bool loggedIn;
    } cases[] = {{Outcome::Fail, failed, false},
                 {Outcome::Cancel, Text("login_facebook_login_cancelled"), false},
                 {Outcome::Succeed, Text("login_facebook_login_success"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.outcome));
        DesktopFacebook::Current().scenario.Set("facebook.login", c.outcome);
        const std::size_t before = Calls().size();
        Run("ioo.sdkManager:chooseSDK(51, 1)");
        // Checked before any frame is stepped: the request has only just started, and a later look
        // could find it finished.
        EXPECT_EQ(Busy(), 1) << "the account screens show that a login runs";
        ASSERT_TRUE(PumpUntil([&] { return std::ranges::find(tips, c.tip) != tips.end(); }));
        EXPECT_EQ(Busy(), 0);
        if (c.loggedIn) {
            ASSERT_TRUE(PumpUntilCalls(before + 1));
            EXPECT_EQ(Calls().back(), "login 51 sandbox-facebook-player");
            EXPECT_THAT(DesktopFacebook::Current().requests, Contains("graph GET me fields=name"));
        } else {
            // Nothing can be waited for when no call is expected, so ten further frames give a
            // stray login the time to show up.
            Pump(10);
            EXPECT_EQ(Calls().size(), before) << "a failed login reaches nobody";
        }
    }
    EXPECT_THAT(DesktopFacebook::Current().requests, Contains("login public_profile,email"));
    ASSERT_TRUE(RecentLogin());
    EXPECT_EQ(RecentLogin()->type, 51);
    EXPECT_EQ(RecentLogin()->ExtraString, "Sandbox Player");
    EXPECT_EQ(LoginType(), 51);
    // The player's name is kept in the stored record's ExtraString, while the result handed to the
    // scripts leaves it out.
    EXPECT_EQ(Eval("lastLogin.displayName"), "") << "the answer that the provider builds carries no name";
    EXPECT_FALSE(Logs({"sandbox-facebook-token"}));
}

// Covers three runs of the client: the first stores a login, the second renews its token, and the
// third fails to renew it. Each restart begins with an empty list of calls, which is why the waits
// count from one again.
TEST_F(ProviderLogins, ARecordedFacebookLoginRefreshesItsTokenAfterARestartOrEndsSilentlyWithoutOne) {
    Run("ioo.sdkManager:chooseSDK(51, 1)");
    ASSERT_TRUE(PumpUntilCalls(1));

    Restart();
    EXPECT_EQ(LoginType(), 51) << "restored from the recent login";
    Run("ioo.sdkManager:chooseSDK(51, 1)");
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_EQ(Calls().back(), "login 51 sandbox-facebook-player");
    EXPECT_THAT(Eval("lastLogin.openKey"), StartsWith("sandbox-facebook-token-"));
    EXPECT_THAT(DesktopFacebook::Current().requests, Contains("refresh"));
    // The desktop Facebook's requests also start afresh with the restart, so a "login" entry here
    // would mean that the player was asked again instead of the token being renewed.
    EXPECT_THAT(DesktopFacebook::Current().requests, Not(Contains(StartsWith("login"))));
    EXPECT_EQ(Busy(), 0);
    // The scripts here define no LoginPanel of their own, so the test supplies one with the single
    // callback it needs, which keeps the name it is given.
    Run("requested = nil LoginPanel = { retLoginInUserOrvelCallback = function(name) requested = name end }");
    Run("ioo.sdkManager:requestLoginInUserName()");
    EXPECT_EQ(Eval("requested"), "Sandbox Player");

    Restart();
    // The outcome is set after the restart and before the choice of provider, which is what starts
    // the refresh.
    DesktopFacebook::Current().scenario.Set("facebook.refresh", Outcome::Fail);
    Run("ioo.sdkManager:chooseSDK(51, 1)");
    // A failed refresh gives neither a call nor a tip to wait for, hence a fixed number of frames.
    Pump(15);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_FALSE(SDKCore::Instance()->authSystem()->keychain->getRecentUsedAccount(51))
        << "a token that cannot be renewed is forgotten";
    EXPECT_FALSE(Logs({"sandbox-facebook-token"}));
}

// An empty tip marks the case that must sign in. It stands last, so that the recent login and the
// second half of the test build on a successful sign-in.
TEST_F(ProviderLogins, AGoogleSignInEndsAsTheActivityAnswersAndIsAskedOncePerLogin) {
    struct Case {
        Outcome outcome;
        std::string tip;
    } cases[] = {{Outcome::Fail, Text("login_google_error") + "8"},
                 {Outcome::Cancel, Text("login_google_cancelled")},
                 {Outcome::Succeed, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.outcome));
        DesktopActivity::Current().SetOutcome("googleSignIn", c.outcome);
        const std::size_t before = Calls().size();
        Run("ioo.sdkManager:chooseSDK(52, 1)");
        if (c.tip.empty()) {
            ASSERT_TRUE(PumpUntilCalls(before + 1));
            EXPECT_EQ(Calls().back(), "login 52 sandbox-google");
        } else {
            ASSERT_TRUE(PumpUntil([&] { return std::ranges::find(tips, c.tip) != tips.end(); }));
            EXPECT_EQ(Calls().size(), before);
        }
        EXPECT_EQ(Busy(), 0);
    }
    ASSERT_TRUE(RecentLogin());
    EXPECT_EQ(RecentLogin()->type, 52);
    EXPECT_EQ(RecentLogin()->ExtraString, "Sandbox Player");

    // The facade's login runs the choice again, which signs in; the provider is not asked a second time.
    const std::size_t asked = DesktopActivity::Current().RequestsOf("googleSignIn").size();
    const std::size_t before = Calls().size();
    Run("ioo.sdkManager:Login()");
    // Frames are counted instead of waiting for the first new call, because a wait would stop
    // there and miss a second login or a second request.
    Pump(10);
    EXPECT_EQ(DesktopActivity::Current().RequestsOf("googleSignIn").size(), asked + 1);
    EXPECT_EQ(Calls().size(), before + 1);
    EXPECT_FALSE(Logs({"sandbox-token-"}));
}

// Feeds answers straight to OnLoginBack, with no provider involved. Fields that are missing become
// empty strings, while a displayName of null becomes "No Name". The extension is JSON inside a
// text: there the number 51 and the text "4" are both taken as integers.
TEST_F(ProviderLogins, ALoginAnswerBecomesALoginResultAndMayCarryTheConfiguredTypes) {
    Run("ioo.sdkManager:chooseSDK(0, 1)");
    Run(R"(ioo.sdkManager:OnLoginBack('{"token":"t","openId":"p"}'))");
    ASSERT_THAT(Calls(), ElementsAre("login 0 p"));
    EXPECT_EQ(Eval("lastLogin.openKey .. '|' .. lastLogin.displayName .. '|' .. lastLogin.orvelExtra"), "t||");
    EXPECT_FALSE(RecentLogin()) << "only the Google and Game Center answers are stored here";

    // Long brackets, so that the JSON's own escapes reach the client as they are.
    Run(R"(ioo.sdkManager:OnLoginBack([[{"openId":"p","displayName":null,"extStr":"x",)"
        R"("extension":"{\"PlatformType\":51,\"RechargeType\":\"4\"}"}]]))");
    EXPECT_EQ(Eval("lastLogin.displayName .. '|' .. lastLogin.orvelExtra"), "No Name|x");
    EXPECT_EQ(Eval("Com.Orvel.Framework.Manager.Global_Google_SignIn_Config.GoogleDisplayName"), "Google No Name");
    EXPECT_EQ(GameConfig::Current().m_PlatformType, 51);
    EXPECT_EQ(GameConfig::Current().m_RechargeType, 4);

    // An object in place of the text, and types that are no integers, configure nothing.
    Run(R"(ioo.sdkManager:OnLoginBack('{"openId":"q","extension":{"PlatformType":53}}'))");
    // The login itself still goes through and is the third call; only the extension is passed
    // over, so the type stays 51 and does not become 53.
    EXPECT_EQ(GameConfig::Current().m_PlatformType, 51);
    EXPECT_EQ(Calls().size(), 3u);
    // Unlike the object above, a type that is no integer stops the whole answer: an error is
    // raised and the count of calls stays at three.
    Run(R"(ioo.sdkManager:OnLoginBack([[{"openId":"r","extension":"{\"PlatformType\":\"x\"}"}]]))");
    Run("ioo.sdkManager:OnLoginBack('no answer')");
    EXPECT_EQ(Calls().size(), 3u);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("PlatformType"), HasSubstr("no JSON object")));

    // The msg field marks this as a Google answer, and that makes the client store it and report
    // platform 52, although the current choice was 0.
    Run(R"(ioo.sdkManager:OnLoginBack('{"token":"t2","openId":"g","displayName":"Gee","msg":"GoogleSignIn"}'))");
    EXPECT_EQ(Calls().back(), "login 52 g") << "the stored Google login makes the login type 52";
    ASSERT_TRUE(RecentLogin());
    EXPECT_EQ(RecentLogin()->KeyString, "t2");
    EXPECT_EQ(RecentLogin()->ExtraString, "Gee");
}

// The same kind of error has two results, depending on isGameCenterBind. Without a bind the login
// type falls back to 0; during a bind the type 53 stays and the flag is cleared, so that the next
// error counts as a login error again.
TEST_F(ProviderLogins, AGameCenterErrorTipsAndLogsOutOutsideABind) {
    Run("ioo.sdkManager:chooseSDK(53, 1)");
    Run(R"(ioo.sdkManager:OnLoginErrorBack('{"gameCenterVerifyCode":"-999"}'))");
    Pump(3);
    EXPECT_THAT(tips, Contains("Game center not logined."));
    EXPECT_EQ(LoginType(), 0);

    Run("ioo.sdkManager:chooseSDK(53, 1)");
    Run("Com.Orvel.Framework.Manager.Global_GameCenterSDK.isGameCenterBind = true");
    Run(R"(ioo.sdkManager:OnLoginErrorBack('{"gameCenterVerifyCode":"2"}'))");
    EXPECT_TRUE(PumpUntil([&] { return std::ranges::find(tips, Text("login_gamecanter_cancelled")) != tips.end(); }));
    EXPECT_EQ(LoginType(), 53) << "a bind's error keeps the login";
    EXPECT_EQ(Eval("Com.Orvel.Framework.Manager.Global_GameCenterSDK.isGameCenterBind"), "false");
}

TEST_F(ProviderLogins, QuittingWithNoProviderChosenAsksAndTheBackKeyWorksAgain) {
    Run("ioo.sdkManager:chooseSDK(0, 1)");
    ioo::gameManager()->SetPressedQuit(true);
    Run("ioo.sdkManager:quit()");
    MsgBox* box = nullptr;
    // The box appears some frames after quit(), so the search is repeated until the scene holds
    // one.
    ASSERT_TRUE(StepUntil([&] {
        const auto boxes = engine::Scene::Current().FindAll<MsgBox>();
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
    }));
    box->OnCancel();
    StepSeconds(1);
    // The flag was set by hand above, as if the back key had been pressed. Cancelling has to clear
    // it, and the application must not have been asked to quit.
    EXPECT_FALSE(ioo::gameManager()->PressedQuit());
    EXPECT_FALSE(application->IsQuitRequested());
}

// The first case fails at the Twitter login, before anything is composed; the other three get past
// it and end in the composer.
TEST_F(ProviderLogins, ATwitterShareEndsInATipForEachOutcome) {
    folder.Write("shot.png", SolidPng(4, 4, kRed));
    const std::string picture = (folder / "shot.png").string();
    struct Case {
        std::string operation;
        Outcome outcome;
        std::string tip;
    } cases[] = {{"twitter.login", Outcome::Fail, "sandbox: the login failed"},
                 {"twitter.compose", Outcome::Fail, Text("share_twitter_failed") + "sandbox: the tweet failed"},
                 {"twitter.compose", Outcome::Cancel, Text("share_twitter_cancelled")},
                 {"twitter.compose", Outcome::Succeed, Text("share_twitter_success")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // A fresh scenario drops the outcome of the case before. Without it the failed
        // "twitter.login" would still be set when the compose cases run.
        DesktopTwitter::Current().scenario = engine::Scenario(engine::Settings::Current());
        DesktopTwitter::Current().scenario.Set(c.operation, c.outcome);
        tips.clear();
        // The account adapter is current: Twitter is the provider adapter's all the same.
        Run("ioo.sdkManager:Share(2, 'A new high score', '" + picture + "', 'tarsk')");
        ASSERT_TRUE(PumpUntil([&] { return std::ranges::find(tips, c.tip) != tips.end(); }));
    }
    // The last tweet composed belongs to the successful case, as that one runs last.
    const DesktopTwitter::Tweet& tweet = DesktopTwitter::Current().composed.back();
    EXPECT_EQ(tweet.imageUri, "file:///" + picture);
    EXPECT_EQ(tweet.text, "A new high score");
    EXPECT_THAT(tweet.hashtags, ElementsAre("tarsk"));
}

TEST_F(ProviderLogins, AFacebookLinkShareEndsInATipForEachOutcome) {
    struct Case {
        Outcome outcome;
        std::string tip;
    } cases[] = {{Outcome::Fail, Text("share_facebook_failed") + "sandbox: the share failed"},
                 {Outcome::Cancel, Text("share_facebook_cancelled")},
                 {Outcome::Succeed, Text("share_facebook_success")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.outcome));
        // Each case sets the same operation, so the new outcome replaces the old one and the
        // scenario need not be rebuilt.
        DesktopFacebook::Current().scenario.Set("facebook.share", c.outcome);
        tips.clear();
        Run("import('Com.Orvel.Framework.Manager.GlobalSDKAdapter') "
            "import('Com.Orvel.Framework.Manager.Global_FacebookSDK')"
            " ioo.sdkManager.GlobalSDK.FacebookSDK:shareFacebook('https://127.0.0.1/news', 'News', 'A new chapter',"
            " 'https://127.0.0.1/news.png')");
        ASSERT_TRUE(PumpUntil([&] { return std::ranges::find(tips, c.tip) != tips.end(); }));
    }
    // The request is noted as its four arguments in order: link, title, description and picture.
    EXPECT_THAT(DesktopFacebook::Current().requests,
                Contains("share https://127.0.0.1/news | News | A new chapter | https://127.0.0.1/news.png"));
}

// Brackets the delay from both sides: no tip may have shown after 45 frames, and it must be there
// after 75.
TEST_F(ProviderLogins, ATwitterShareWithoutItsPictureTipsTwoSecondsLaterAndComposesNothing) {
    Run("ioo.sdkManager:Share(2, 'text', '/nowhere/shot.png', '')");
    Pump(45);
    EXPECT_THAT(tips, IsEmpty());
    Pump(30);
    EXPECT_THAT(tips, ElementsAre(Text("share_no_photo") + "file:////nowhere/shot.png"));
    EXPECT_THAT(DesktopTwitter::Current().composed, IsEmpty());
}

} // namespace
} // namespace tarsk::test
