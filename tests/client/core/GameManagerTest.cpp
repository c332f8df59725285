#include "client/core/ComponentUtils.h"
#include "client/core/ioo.h"
#include "engine/base/Settings.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "tests/client/core/CoreTest.h"

#include <fstream>

namespace tarsk::test {
namespace {

using engine::Application;

class Boot : public CoreTest {};

TEST_F(Boot, InitRunsTheChainInOrderAndLeavesTheManagersOnAnObjectThatOutlivesTheScene) {
    GameManager& boot = MakeBootObject();
    application->targetFrameRate = 60;
    boot.Init();
    EXPECT_THAT(Lines("GameManager.Init"),
                ElementsAre("GameManager.Init", "GameManager.InitSdk", "GameManager.InitSdk finished!",
                            "UpdateManager Init callback", "GameManager.InitLua GameManager.OnInitOK",
                            "GameManager.InitLua finished!"));
    EXPECT_TRUE(application->KeepsScreenOn());
    EXPECT_EQ(application->targetFrameRate, 30);
    ASSERT_NE(ioo::componentUtils(), nullptr);

    const Handle<ComponentUtils> managers = ioo::componentUtils();
    engine::Scene::Current().Load(static_cast<engine::Template&>(AddAsset("next.prefab", R"({"name": "next"})")));
    Step();
    EXPECT_TRUE(managers);
    EXPECT_EQ(ioo::gameManager(), &boot);
}

TEST_F(Boot, ASecondInitReplacesEveryManagerAndTheLocatorHandsOutTheFreshOneAtOnce) {
    GameManager& boot = MakeBootObject();
    boot.Init();
    const Handle<ComponentUtils> first = ioo::componentUtils();
    boot.Init();
    ComponentUtils* second = ioo::componentUtils();
    EXPECT_NE(second, first.Get());
    Step();
    EXPECT_FALSE(first);
    EXPECT_THAT(boot.Owner().GetComponents<ComponentUtils>(), ElementsAre(second));
}

TEST_F(Boot, TheSwitchesComeFromTheBuildSettingsAndTheSceneSetsThemAgain) {
    Quit();
    std::ofstream(options.package / "settings.json") << R"({"boot": {"hotUpdate": false, "isDistVer": true,
                                                              "ServerEntry": "https://127.0.0.1:9/"}})";
    Start();
    GameManager& boot = MakeBootObject(R"("isDistVer": false)");
    EXPECT_FALSE(boot.hotUpdate);
    EXPECT_FALSE(boot.IsDistVer());
    EXPECT_EQ(boot.ServerEntry, "https://127.0.0.1:9/");
    EXPECT_TRUE(boot.luaLocalDebug);
    // There is no editor, so local debugging never applies, and the hot update follows its switches alone.
    EXPECT_FALSE(boot.IsLocalDebug() || boot.IsLuaLocalDebug() || boot.IsHotUpdate());
    boot.forceUpdate = true;
    EXPECT_TRUE(boot.IsHotUpdate());
}

TEST_F(Boot, PauseSlowsTheFrameRateAndResumeRestoresIt) {
    MakeBootObject();
    application->SetPaused(true);
    EXPECT_EQ(application->targetFrameRate, 1);
    application->SetPaused(false);
    EXPECT_EQ(application->targetFrameRate, 30);
    EXPECT_THAT(Lines("OnApplicationPause"), ElementsAre("OnApplicationPause True", "OnApplicationPause False"));
}

TEST_F(Boot, AQuitRequestWithoutPlatformServicesQuitsAtOnceAndStaysPressed) {
    GameManager& boot = MakeBootObject();
    boot.QuitApp();
    EXPECT_TRUE(application->IsQuitRequested());
    EXPECT_TRUE(boot.PressedQuit());
}

TEST_F(Boot, SysTimeIsMillisecondsOfTheStoredSecondsWithoutLoss) {
    GameManager& boot = MakeBootObject();
    for (const std::int64_t milliseconds : {0LL, 1LL, -1500LL, 1700000000123LL, 253402300799999LL}) {
        boot.SetSysTime(milliseconds);
        EXPECT_EQ(boot.SysTime(), milliseconds);
    }
}

TEST_F(Boot, AttributionEventsWithMismatchedParametersAreRefused) {
    GameManager& boot = MakeBootObject();
    boot.trackEventAppsflyer("level", "a,b", "1");
    boot.trackEventAppsflyer("", "", "");
    boot.trackEventAppsflyer("login", "", "ignored,values");
    boot.trackEventAppsflyer("buy", "item,count", "sword,");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("event parameters are invalid"), HasSubstr("event name is invalid")));
    EXPECT_THAT(Lines("appsflyer track event: login"),
                ElementsAre("appsflyer track event: login", "appsflyer track event: buy",
                            "appsflyer event parameter: item", "appsflyer event parameter value: sword",
                            "appsflyer event parameter: count", "appsflyer event parameter value: "));
}

class DelayedCalls : public CoreTest {
protected:
    Callback Note(std::string what) {
        return [this, what] { calls.push_back(fmt::format("{}@{}", what, engine::Clock::Current().FrameCount())); };
    }
    std::vector<std::string> calls;
};

TEST_F(DelayedCalls, RunByFrameAndByGameTime) {
    GameManager& boot = MakeBootObject();
    const auto frame = engine::Clock::Current().FrameCount();
    engine::Clock::Current().SetTimeScale(0.5f);
    boot.DelayCall(Note("next"));
    boot.DelayCall(Note("one second"), 1);
    boot.DelayCall(nullptr, 1);
    EXPECT_THAT(calls, IsEmpty());
    Step(70);
    // At half speed, a second of game time takes sixty frames.
    EXPECT_THAT(calls, ElementsAre(fmt::format("next@{}", frame + 1), fmt::format("one second@{}", frame + 60)));
}

TEST_F(DelayedCalls, CancelledOnesAndThoseOfADestroyedOwnerNeverRun) {
    GameManager& boot = MakeBootObject();
    boot.DelayCall(Note("cancelled"), 0.5f);
    boot.CancelAllCall();
    boot.DelayCall(Note("destroyed"), 0.5f);
    boot.Owner().Destroy();
    StepSeconds(1);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(DelayedCalls, QuittingStopsThem) {
    GameManager& boot = MakeBootObject();
    boot.DelayCall(Note("pending"), 0.5f);
    engine::Scene::Current().NotifyQuit();
    EXPECT_TRUE(boot.AppWillQuit());
    StepSeconds(1);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(DelayedCalls, TheComponentUtilsCallAtOnceForNoDelayAndNeverOnAnInactiveObject) {
    MakeBootObject().Init();
    ComponentUtils& utils = *ioo::componentUtils();
    const auto frame = engine::Clock::Current().FrameCount();
    utils.DelayCall(Note("zero"), 0);
    utils.DelayCall(Note("negative"), -1);
    utils.DelayCall(Note("nan"), std::numeric_limits<float>::quiet_NaN());
    utils.DelayCall(Note("later"), 2);
    EXPECT_EQ(calls.size(), 3u);
    StepSeconds(2);
    EXPECT_THAT(calls, Contains(fmt::format("later@{}", frame + 60)));

    utils.DelayCall(Note("pending"), 1);
    utils.Owner().SetActive(false);
    utils.DelayCall(Note("inactive"), 0);
    utils.Owner().SetActive(true);
    StepSeconds(2);
    EXPECT_EQ(calls.size(), 4u);
}

} // namespace
} // namespace tarsk::test
