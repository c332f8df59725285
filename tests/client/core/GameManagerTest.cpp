/*
 * Drives the boot object through its life: the start-up chain and the managers it adds, a repeated
 * and a failing start, its switches, pausing, quitting, and its delayed calls. The suites for the
 * chain run on the real base game or on a package without content, prepared before the shared
 * fixture sets up. Progress is mostly read back from the log, whose order shows the order of the
 * chain, and errors are taken out of it explicitly by the tests that provoke them. Delayed calls
 * are checked by the frame number at which they ran.
 */
#include "apps/tarsk-pack/Packer.h"
#include "client/content/BundleManager.h"
#include "client/content/LocalizationManager.h"
#include "client/content/ResManager.h"
#include "client/core/ComponentUtils.h"
#include "client/core/GameConfig.h"
#include "client/core/ioo.h"
#include "client/presentation/MusicManager.h"
#include "client/presentation/VideoManager.h"
#include "engine/base/Settings.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "tests/client/core/CoreTest.h"

#include <fstream>

namespace tarsk::test {
namespace {

using engine::Application;

/// The base game, packed once for the suite, as the boot chain reads it.
class Boot : public CoreTest {
protected:
    // Packing is done here rather than in SetUp so that the tests of the suite share one result.
    // They must therefore treat the package as read-only.
    static void SetUpTestSuite() {
        packed_ = new TempFolder;
        pack::Packer({.games = {SourceFolder() / "games/base"}, .out = *packed_ / "out"}).Pack();
    }
    // The exchange clears the static pointer before the folder is deleted, so a later set-up
    // starts from null.
    static void TearDownTestSuite() { delete std::exchange(packed_, nullptr); }
    void SetUp() override {
        // The package path has to be in place before the shared set-up runs.
        options.package = *packed_ / "out/package";
        CoreTest::SetUp();
    }

    /// Those of `expected` that were logged, in the order in which they were.
    std::vector<std::string> Seen(const std::vector<std::string>& expected) const {
        // Walking the log instead of `expected` keeps the logged order and any repeats, so
        // comparing the result with the full list fails on a missing, a swapped and a doubled line
        // alike.
        std::vector<std::string> seen;
        for (const std::string& line : Lines()) {
            if (std::ranges::find(expected, line) != expected.end()) seen.push_back(line);
        }
        return seen;
    }

private:
    static inline TempFolder* packed_ = nullptr;
};

TEST_F(Boot, InitRunsTheChainInOrderAndLeavesTheManagersOnAnObjectThatOutlivesTheScene) {
    GameManager& boot = MakeBootObject();
    // A rate other than 30, so that the check below proves that Init sets it.
    application->targetFrameRate = 60;
    boot.Init();
    const std::vector<std::string> chain{"GameManager.Init",
                                         "GameManager.InitSdk",
                                         "GameManager.InitSdk finished!",
                                         "UpdateManager Init callback",
                                         "Bundle Manager Init",
                                         "GameManager.InitLua GameManager.OnInitOK",
                                         "GameManager.InitLua finished!"};
    EXPECT_EQ(Seen(chain), chain);
    EXPECT_TRUE(application->KeepsScreenOn());
    EXPECT_EQ(application->targetFrameRate, 30);
    EXPECT_EQ(application->exitStatus, 0);

    // In the order in which the chain adds them, after the boot object itself.
    std::vector<std::string> managers;
    for (Component* component : boot.Owner().Components()) {
        // Components without a type are passed over, as is the transform, since the chain adds
        // neither.
        if (component->Type() && component->Type() != &engine::TypeOf<Transform>()) {
            managers.emplace_back(component->Type()->ShortName());
        }
    }
    EXPECT_THAT(managers, ElementsAre("GameManager", "BundleManager", "DownloadManager", "LocalizationManager",
                                      "ResManager", "UIManager", "MusicManager", "VideoManager", "NetworkManager",
                                      "SDKManager", "ComponentUtils"));
    EXPECT_EQ(ioo::bundleManager(), boot.Owner().GetComponent<BundleManager>());
    EXPECT_EQ(ioo::musicManager(), boot.Owner().GetComponent<MusicManager>());
    EXPECT_EQ(ioo::videoManager(), boot.Owner().GetComponent<VideoManager>());
    EXPECT_EQ(ioo::resManager(), boot.Owner().GetComponent<ResManager>());

    // A handle can still be asked whether its component lives after the scene has changed, which a
    // raw pointer could not.
    const Handle<ComponentUtils> utils = ioo::componentUtils();
    engine::Scene::Current().Load(static_cast<engine::Template&>(AddAsset("next.prefab", R"({"name": "next"})")));
    Step();
    EXPECT_TRUE(utils);
    EXPECT_EQ(ioo::gameManager(), &boot);
}

TEST_F(Boot, ASecondInitReplacesEveryManagerAndTheLocatorHandsOutTheFreshOneAtOnce) {
    GameManager& boot = MakeBootObject();
    boot.Init();
    const Handle<ComponentUtils> first = ioo::componentUtils();
    const Handle<BundleManager> firstBundles = ioo::bundleManager();
    boot.Init();
    ComponentUtils* second = ioo::componentUtils();
    // Compared before any step has run: the locator must not keep handing out the replaced
    // component until the old one is gone.
    EXPECT_NE(second, first.Get());
    EXPECT_NE(ioo::bundleManager(), firstBundles.Get());
    Step();
    EXPECT_FALSE(first || firstBundles);
    // Exactly one of each remains after the step, and it is the one that the locator gave out
    // before it.
    EXPECT_THAT(boot.Owner().GetComponents<ComponentUtils>(), ElementsAre(second));
    EXPECT_THAT(boot.Owner().GetComponents<BundleManager>(), ElementsAre(ioo::bundleManager()));
}

/// A package with the keys of its content but no content at all.
class BrokenBoot : public CoreTest {
protected:
    void SetUp() override {
        folder.Write("package/settings.json", R"({"keys": {"card": "c4rdk3yc4rdk3yc4rdk3yc4rdk3yc4rd",
            "script": "scr1ptk3yscr1ptk3yscr1ptk3yscr1p", "nameMask": 90,
            "derivation": "a key-derivation text of forty-three bytes."}})");
        CoreTest::SetUp();
    }
};

TEST_F(BrokenBoot, AFailingManagerEndsTheChainThereAndTheRunTellsOfIt) {
    // The package has no content, so the bundle manager finds no manifest.
    GameManager& boot = MakeBootObject();
    boot.Init();
    // One failure gives two errors, the cause and the chain's report of it. The size check keeps a
    // later manager from adding a third.
    EXPECT_THAT(TakeErrors(), AllOf(Contains(HasSubstr("cannot read the manifest")),
                                    Contains(HasSubstr("Loading Asset Bundle Error")), SizeIs(2)));
    EXPECT_EQ(application->exitStatus, 1);
    // The manager that failed had already been added and stays on the object, while those after it
    // in the chain were not added.
    EXPECT_NE(boot.Owner().GetComponent<BundleManager>(), nullptr);
    EXPECT_EQ(boot.Owner().GetComponent<LocalizationManager>(), nullptr);
    EXPECT_EQ(boot.Owner().GetComponent<ComponentUtils>(), nullptr);
    EXPECT_THAT(Lines(), Not(Contains(HasSubstr("GameManager.InitLua"))));
}

class Switches : public CoreTest {};

TEST_F(Switches, TheSwitchesComeFromTheBuildSettingsAndTheSceneSetsThemAgain) {
    // The fixture has already started the client, so the settings are replaced between a quit and
    // a new start.
    Quit();
    std::ofstream(options.package / "settings.json") << R"({"boot": {"hotUpdate": false, "isDistVer": true,
                                                              "ServerEntry": "https://127.0.0.1:9/"}})";
    Start();
    // The settings say true for isDistVer and the scene says false, and the scene wins.
    // ServerEntry is absent from the scene, so the value from the settings stands.
    GameManager& boot = MakeBootObject(R"("isDistVer": false)");
    EXPECT_FALSE(boot.hotUpdate);
    EXPECT_FALSE(boot.IsDistVer());
    EXPECT_EQ(boot.ServerEntry, "https://127.0.0.1:9/");
    EXPECT_TRUE(boot.luaLocalDebug);
    // There is no editor, so local debugging never applies, and the hot update follows its switches alone.
    EXPECT_FALSE(boot.IsLocalDebug() || boot.IsLuaLocalDebug() || boot.IsHotUpdate());
    // Forcing the update is enough by itself: hotUpdate is still false here.
    boot.forceUpdate = true;
    EXPECT_TRUE(boot.IsHotUpdate());
}

TEST_F(Boot, StartingSetsThePaymentTypeUntilTheConfigurationSaysOtherwise) {
    // The value passes through three owners: the configuration starts at 2, making the boot object
    // sets 4, and a RechargeType key then replaces that with 7. A configuration without the key
    // would leave the 4.
    EXPECT_EQ(GameConfig::Current().m_RechargeType, 2);
    MakeBootObject();
    EXPECT_EQ(GameConfig::Current().m_RechargeType, 4);
    GameConfig::LoadCallback(R"({"RechargeType": 7})");
    EXPECT_EQ(GameConfig::Current().m_RechargeType, 7);
}

TEST_F(Boot, PauseSlowsTheFrameRateAndResumeRestoresIt) {
    MakeBootObject();
    application->SetPaused(true);
    // Paused, the game runs at one frame per second; resuming puts it back to 30.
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
    // The set has zero, a single millisecond, a negative time and large ones. -1500 is -1.5
    // seconds and 1700000000123 ends in .123 seconds, so storing whole seconds would lose the
    // fraction, and a float would be too coarse for the large values.
    for (const std::int64_t milliseconds : {0LL, 1LL, -1500LL, 1700000000123LL, 253402300799999LL}) {
        boot.SetSysTime(milliseconds);
        EXPECT_EQ(boot.SysTime(), milliseconds);
    }
}

TEST_F(Boot, AttributionEventsWithMismatchedParametersAreRefused) {
    GameManager& boot = MakeBootObject();
    // Two names against one value: the counts differ, so the event is refused.
    boot.trackEventAppsflyer("level", "a,b", "1");
    boot.trackEventAppsflyer("", "", "");
    // Without parameter names the values are ignored, and the event still goes out.
    boot.trackEventAppsflyer("login", "", "ignored,values");
    // The trailing comma counts: "sword," splits into "sword" and an empty value, which matches
    // the two names.
    boot.trackEventAppsflyer("buy", "item,count", "sword,");
    // An empty list of values is one empty value; a missing one has none.
    boot.trackEventAppsflyer("flagged", "flag", "");
    boot.trackEventAppsflyer("unset", "flag", std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("event parameters are invalid"), HasSubstr("event name is invalid"),
                                          HasSubstr("event parameters are invalid")));
    // The log is read from the login line on, past the two calls refused before it. The name of
    // "unset" is logged before its parameters are checked, so a refused event can still leave its
    // name.
    EXPECT_THAT(Lines("appsflyer track event: login"),
                ElementsAre("appsflyer track event: login", "appsflyer track event: buy",
                            "appsflyer event parameter: item", "appsflyer event parameter value: sword",
                            "appsflyer event parameter: count", "appsflyer event parameter value: ",
                            "appsflyer track event: flagged", "appsflyer event parameter: flag",
                            "appsflyer event parameter value: ", "appsflyer track event: unset",
                            "appsflyer event track error: event parameters are invalid"));
}

class DelayedCalls : public CoreTest {
protected:
    // The callback records the frame in which it runs, for example "next@12". It holds this
    // fixture by pointer but the label by copy, since the argument is gone by the time a delayed
    // call runs.
    Callback Note(std::string what) {
        return [this, what] { calls.push_back(fmt::format("{}@{}", what, engine::Clock::Current().FrameCount())); };
    }
    std::vector<std::string> calls;
};

TEST_F(DelayedCalls, RunByFrameAndByGameTime) {
    GameManager& boot = MakeBootObject();
    const auto frame = engine::Clock::Current().FrameCount();
    engine::Clock::Current().SetTimeScale(0.5f);
    // Without a delay the call waits for the next frame instead of running inside DelayCall, hence
    // the check for an empty list before the first step.
    boot.DelayCall(Note("next"));
    boot.DelayCall(Note("one second"), 1);
    // A null callback must be accepted and leave no trace when its time comes.
    boot.DelayCall(nullptr, 1);
    EXPECT_THAT(calls, IsEmpty());
    Step(70);
    // At half speed, a second of game time takes sixty frames.
    EXPECT_THAT(calls, ElementsAre(fmt::format("next@{}", frame + 1), fmt::format("one second@{}", frame + 60)));
}

TEST_F(DelayedCalls, CancelledOnesAndThoseOfADestroyedOwnerNeverRun) {
    GameManager& boot = MakeBootObject();
    boot.DelayCall(Note("cancelled"), 0.5f);
    // Cancelling reaches the calls made so far. The next one is made afterwards and is dropped for
    // another reason, the destruction of its owner.
    boot.CancelAllCall();
    boot.DelayCall(Note("destroyed"), 0.5f);
    boot.Owner().Destroy();
    StepSeconds(1);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(DelayedCalls, QuittingStopsThem) {
    GameManager& boot = MakeBootObject();
    boot.DelayCall(Note("pending"), 0.5f);
    // Frames go on after the notice, so the pending call would come due within the second below if
    // quitting had not dropped it.
    engine::Scene::Current().NotifyQuit();
    EXPECT_TRUE(boot.AppWillQuit());
    StepSeconds(1);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(DelayedCalls, TheComponentUtilsCallAtOnceForNoDelayAndNeverOnAnInactiveObject) {
    // This component has a DelayCall of its own with other rules than the boot object's: without a
    // positive delay it runs the callback before returning.
    ComponentUtils& utils = MakeBootObject().Owner().AddComponent<ComponentUtils>();
    const auto frame = engine::Clock::Current().FrameCount();
    utils.DelayCall(Note("zero"), 0);
    utils.DelayCall(Note("negative"), -1);
    // NaN compares false with every number, so it has to count as no delay and not as a wait that
    // never ends.
    utils.DelayCall(Note("nan"), std::numeric_limits<float>::quiet_NaN());
    utils.DelayCall(Note("later"), 2);
    // The three calls without a positive delay have run although no step was taken; "later" is
    // still waiting.
    EXPECT_EQ(calls.size(), 3u);
    StepSeconds(2);
    // Two seconds at 30 frames each make 60 frames.
    EXPECT_THAT(calls, Contains(fmt::format("later@{}", frame + 60)));

    utils.DelayCall(Note("pending"), 1);
    // Deactivating the object drops the pending call, and a call made while it is inactive is
    // refused even without a delay. Activating it again revives neither, so the count stays at the
    // three immediate calls plus "later".
    utils.Owner().SetActive(false);
    utils.DelayCall(Note("inactive"), 0);
    utils.Owner().SetActive(true);
    StepSeconds(2);
    EXPECT_EQ(calls.size(), 4u);
}

} // namespace
} // namespace tarsk::test
