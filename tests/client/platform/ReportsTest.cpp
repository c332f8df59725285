/*
 * Runs Lua chunks against the booted game and compares what reaches the desktop classes that
 * record Facebook events, notifications and activity requests. Each test calls a script table such
 * as Reporter, LocalNotification, Push or Games through Run or Eval, then reads the record from
 * the matching Current() object or the script callbacks from Calls(). The order of calls matters,
 * because the records are lists that are compared by position. After Restart the tests fetch
 * Current() again instead of using a reference taken before it.
 */
#include "client/script/LuaScriptError.h"
#include "engine/base/Preferences.h"
#include "engine/device/desktop/DesktopActivity.h"
#include "engine/device/desktop/DesktopFacebook.h"
#include "engine/device/desktop/DesktopNativeClasses.h"
#include "tests/client/platform/ProvidersTest.h"

namespace tarsk::test {
namespace {

using engine::DesktopFacebook;
using engine::DesktopNativeClasses;
using Outcome = engine::DesktopActivity::Outcome;

class PlatformReports : public ProvidersTest {
protected:
    /// An event as "name sum [parameter=value:type ...]", the types s, i and f.
    static std::string Describe(const DesktopFacebook::Event& event) {
        // A purchase is told by its kind and shown with its currency, so 2 in KRW starts as
        // "purchase KRW 2"; other events start with their own name.
        std::string line = event.kind == "purchase" ? "purchase " + event.currency : event.name;
        // A missing sum prints as a dash, which keeps it apart from a sum of 0.
        line += event.valueToSum ? fmt::format(" {}", *event.valueToSum) : std::string(" -");
        for (const auto& [name, value] : event.parameters) {
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // The letter comes from the type held in the variant, so a value that changes
                    // from number to string on its way fails the comparison even when its digits
                    // are the same.
                    const char kind = std::is_same_v<V, std::string> ? 's' : std::is_same_v<V, double> ? 'f' : 'i';
                    line += fmt::format(" {}={}:{}", name, v, kind);
                },
                value);
        }
        return line;
    }
};

TEST_F(PlatformReports, AppEventsGoToFacebookWithTheirNamesOrderAndValueTypes) {
    ASSERT_TRUE(DesktopFacebook::Current().IsInitialized()) << "the provider started the client at boot";
    // The quotes in the Lua arguments count: reportAchievedLevel('5') must arrive as a string,
    // reportAchievement(5) as an integer, and the purchase counts as floating point.
    Run("Reporter.reportAchievedLevel('5') Reporter.reportAchievement(5) Reporter.reportChapter(3) "
        "Reporter.reportCompleteRegister('Email') Reporter.reportCompleteTutorial('1') "
        "Reporter.reportPurchasedFirst(1, 'USD', 'gems') Reporter.reportPurchasedClick(2, 'USD', 'gems') "
        "Reporter.reportPurchased(2, 'bundle', 'KRW', 'gems') "
        "Reporter.reportRechargeExp('android', '3', '120') Reporter.reportRechargeExp('Android', '3', '120') "
        "Reporter.reportRechargeExp('ios', '4', '80') "
        "Reporter.reportFacebookEvent('Custom', nil, { where = 'shop' })");
    std::vector<std::string> described;
    for (const auto& event : DesktopFacebook::Current().events) described.push_back(Describe(event));
    // Twelve calls give eleven events: the two spellings of android lead to a single
    // Recharge_Exp_Android_3. The 'bundle' argument of the purchase appears nowhere in its event,
    // and the custom event passed nil for its sum, hence the dash.
    EXPECT_THAT(described,
                ElementsAre("fb_mobile_level_achieved 1 fb_level=5:s", "Achievement 1 fb_level=5:i",
                            "Chapter 1 Num_Chapter=3:i",
                            "fb_mobile_complete_registration 1 fb_registration_method=Email:s",
                            "fb_mobile_tutorial_completion 1 fb_success=1:s",
                            "Purchased_First 1 fb_num_items=1:f fb_content_id=gems:s fb_currency=USD:s",
                            "Purchased_Click 2 fb_num_items=2:f fb_content_id=gems:s fb_currency=USD:s",
                            "purchase KRW 2 fb_num_items=2:f fb_content_id=gems:s fb_currency=KRW:s",
                            "Recharge_Exp_Android_3 1 Recharge_Exp=120:s Recharge_Exp_Level=3:s",
                            "Recharge_Exp_Ios_4 1 Recharge_Exp=80:s Recharge_Exp_Level=4:s", "Custom - where=shop:s"));
}

TEST_F(PlatformReports, NotificationRecordsReachThePluginInOrderWithMillisecondsThroughout) {
    // The short form leaves out colour and switches; the record below shows what fills them:
    // sound, vibration and lights on, and rgb 0.
    EXPECT_EQ(Eval("LocalNotification.SendNotification(7, 60000, 'Title', 'Body')"), "7");
    EXPECT_EQ(Eval("LocalNotification.SendNotification(8, 1000, 'T', 'B', Color.New(1, 0, 0, 1), false, true, "
                   "false, 'icon')"),
              "8");
    Run("LocalNotification.SendRepeatingNotification(9, 5000, 86400000, 'T', 'B')");
    // A TimeSpan is turned into milliseconds, so 90.5 s must arrive as 90500, with the half second
    // kept. The blue of alpha 0.5 arrives as 255, so alpha has no part in rgb.
    Run("LocalNotification.SendNotification(10, TimeSpan.FromSeconds(90.5), 'T', 'B', Color.New(0, 0, 1, 0.5), "
        "true, true, true, '')");
    Run("LocalNotification.SendRepeatingNotification(11, TimeSpan.FromMinutes(1), TimeSpan.FromSeconds(2), 'T', "
        "'B', Color.New(0, 0, 0, 1), true, true, true, '')");
    // Without an id in the call one is drawn and returned; the last record must carry that same
    // number.
    const std::string drawn = Eval("LocalNotification.SendNotification(TimeSpan.FromSeconds(1), 'T', 'B', "
                                   "Color.New(0, 0, 0, 1), true, true, true, '')");
    const auto& sent = DesktopNativeClasses::Current().notifications;
    // This stops the test before the indexing below could run past the end of the list.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0], R"({"id":7,"message":"Body","title":"Title","delayMs":60000,"repeatMs":0,"sound":true,)"
                       R"("vibrate":true,"lights":true,"rgb":0})");
    // Red fills the highest of the three colour bytes: 255 * 65536 = 16711680.
    EXPECT_EQ(sent[1], R"({"id":8,"message":"B","title":"T","delayMs":1000,"repeatMs":0,"sound":false,)"
                       R"("vibrate":true,"lights":false,"rgb":16711680})");
    EXPECT_THAT(sent[2], HasSubstr(R"("delayMs":5000,"repeatMs":86400000)"));
    EXPECT_THAT(sent[3],
                HasSubstr(R"("delayMs":90500,"repeatMs":0,"sound":true,"vibrate":true,"lights":true,"rgb":255})"));
    EXPECT_THAT(sent[4], HasSubstr(R"("delayMs":60000,"repeatMs":2000)"));
    EXPECT_GE(std::stoll(drawn), 0);
    EXPECT_THAT(sent[5], StartsWith(fmt::format(R"({{"id":{},)", drawn)));

    Run("LocalNotification.CancelNotification(7)");
    EXPECT_THAT(DesktopNativeClasses::Current().cancelled, ElementsAre(7));

    // From here on the plugin class cannot be found, so this stays at the end of the test. Sending
    // reports the error to the log and returns -1, while cancelling lets the error out of the Lua
    // chunk.
    Run("LocalNotification.fullClassName = 'com.example.Missing'");
    EXPECT_EQ(Eval("LocalNotification.SendNotification(12, 0, 'T', 'B')"), "-1");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("com.example.Missing")));
    EXPECT_THROW(Run("LocalNotification.CancelNotification(7)"), LuaScriptError);
    EXPECT_EQ(DesktopNativeClasses::Current().notifications.size(), 6u);
}

TEST_F(PlatformReports, PushSwitchesAreKeptUnderTheirOwnKeysAndSurviveARestart) {
    // A switch that was never set reads as -1, distinct from 0 for off and 1 for on.
    EXPECT_EQ(Eval("Push.getPushState(1)"), "-1");
    Run("Push.setPushState(1, false) Push.setPushState(2, true) Push.setPushState(3, true)");
    EXPECT_EQ(Eval("Push.getPushState(1)"), "0");
    EXPECT_EQ(Eval("Push.getPushState(2)"), "1");
    // Kind 3 was set to true above yet reads 0, so a kind without a key of its own counts as off
    // instead of failing.
    EXPECT_EQ(Eval("Push.getPushState(3)"), "0");
    // Kind 2 is the one stored under this key; the default of -1 would show up if nothing had been
    // written.
    EXPECT_EQ(engine::Preferences::Current().GetInt("NightPushState", -1), 1);
    Restart();
    EXPECT_EQ(Eval("Push.getPushState(1)"), "0");
    EXPECT_EQ(Eval("Push.getPushState(2)"), "1");
}

TEST_F(PlatformReports, PlayGamesSignInIsSilentAfterASuccessAndInteractiveAfterAFailure) {
    auto& activity = engine::DesktopActivity::Current();
    // The argument names the Lua function that gets the answer, here one that the start script
    // records as a "games" line.
    Run("Games.showGameServicesAchievement('GamesAnswer')");
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_EQ(Calls().back(), "games true nil");
    EXPECT_EQ(activity.RequestsOf("googleGameServicesSignIn").size(), 1u);
    EXPECT_EQ(Eval("Games.IsGoogleGameServicesAuthenticated"), "true");
    // Already signed in, this call opens the panel without a second sign-in, and the achievement
    // calls are passed on with their arguments.
    Run("Games.showGameServicesAchievement('GamesAnswer') Games.incrementAchievement('first', 2)"
        " Games.unlockAchievement('second')");
    EXPECT_EQ(Calls().back(), "games true nil");
    EXPECT_EQ(activity.RequestsOf("showAchievementPanel").size(), 1u);
    EXPECT_THAT(activity.RequestsOf("incrementAchievement"), ElementsAre(ElementsAre("first", 2)));
    EXPECT_THAT(activity.RequestsOf("unlockAchievement"), ElementsAre(ElementsAre("second")));

    Restart();
    // The success before the restart is remembered, so the next sign-in takes the silent way. Its
    // outcome has to be set before the script asks.
    engine::DesktopActivity::Current().SetOutcome("googleGamesServicesSignInSilently", Outcome::Fail);
    Run("Games.showGameServicesAchievement('GamesAnswer')");
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_EQ(Calls().back(), "games false " + Text("login_google_games_failed"));
    EXPECT_THAT(tips, Contains(Text("login_google_games_failed")));
    EXPECT_EQ(engine::DesktopActivity::Current().RequestsOf("googleGamesServicesSignInSilently").size(), 1u);
    // After the failed sign-in nobody is signed in, so the two achievement calls are dropped, and
    // showing the panel starts an interactive sign-in.
    Run("Games.incrementAchievement('first', 2) Games.unlockAchievement('second')"
        " Games.showGameServicesAchievement('GamesAnswer')");
    EXPECT_THAT(engine::DesktopActivity::Current().RequestsOf("incrementAchievement"), IsEmpty());
    EXPECT_THAT(engine::DesktopActivity::Current().RequestsOf("unlockAchievement"), IsEmpty());
    EXPECT_EQ(engine::DesktopActivity::Current().RequestsOf("googleGameServicesSignIn").size(), 1u)
        << "after a failure the next sign-in asks the player";

    Run(R"(Games.OnGoogleGameServicesCallback('{"phase":11,"status":0}'))");
    Run(R"(Games.OnGoogleGameServicesCallback('{"phase":3,"status":0}'))");
    // The one call counted is the failure above; no frame is pumped between the interactive
    // request and this check.
    EXPECT_EQ(Calls().size(), 1u) << "an ignored phase, and a sign-out while no function is named, call nothing";
    Run("Games.loginOut('GamesLogout')");
    // Waiting for the prefix, not for a count, lets an answer to the pending sign-in arrive first.
    // The list already holds the failure line, so back() is valid from the first check.
    ASSERT_TRUE(PumpUntil([&] { return Calls().back().starts_with("logout"); }));
    EXPECT_EQ(Calls().back(), "logout true nil");
}

} // namespace
} // namespace tarsk::test
