/*
 * Packs a small game, starts the script runtime over its enciphered bundles and checks the order
 * in which the start chain reaches the scripts. Boot packs the game and sets up the bundle and
 * resource managers; the fixtures built on it add a GameManager, with or without running its Init.
 * A runtime is known by its name, a number that grows with each new one, which is how the tests
 * tell a reload from a repeated start. What the scripts did is read from the steps table or, where
 * a reload would discard that table, from the printed lines in the log.
 */
#include "apps/tarsk-pack/Packer.h"
#include "client/content/BundleManager.h"
#include "client/content/ResManager.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"
#include "client/script/ScriptStart.h"
#include "client/ui/MsgBox.h"
#include "engine/scene/Scene.h"
#include "tests/client/script/ScriptTest.h"

#include <thread>

namespace tarsk::test {
namespace {

using namespace engine;

constexpr std::string_view kKeys = R"({"keys": {
    "card": "c4rdk3yc4rdk3yc4rdk3yc4rdk3yc4rd", "script": "scr1ptk3yscr1ptk3yscr1ptk3yscr1p",
    "nameMask": 90, "derivation": "a key-derivation text of forty-three bytes."}})";

/// The base game with a start of the test's making, packed as the client ships it: every script in a bundle of its
/// own, enciphered.
class Boot : public EngineTest {
protected:
    // The order is binding: the scripts must be on disk before Pack reads them, the package path
    // must be set before Start, and the bundles must be initialised before resources are loaded
    // from them. A derived fixture that wants another start script assigns it before calling this.
    void SetUp() override {
        RegisterBindings();
        folder.Write("game/settings.json", kKeys);
        folder.Write("game/content/Lua/sys/Start.lua", start);
        folder.Write("game/content/Lua/ui/first.lua", "steps[#steps + 1] = 'first'");
        folder.Write("game/content/Lua/ui/second.lua", "steps[#steps + 1] = 'second'");
        folder.Write("game/content/Lua/ui/panel.lua", "return { title = 'Shop' }");
        folder.Write("game/content/Lua/ui/count.lua", "return 7");
        pack::Packer({.games = {SourceFolder() / "games/base", folder / "game"}, .out = folder / "out"}).Pack();
        options.package = folder / "out/package";
        Start();
        SceneObject& boot = SceneObject::Create("GameManager");
        boot.AddComponent<BundleManager>().Init();
        boot.AddComponent<ResManager>().InitShaders();
    }

    // The functions note their calls in steps, so joining the table gives the order of the chain.
    // Packing reads this text during SetUp, so a later change has no effect.
    std::string start = R"(
            import('Object') import('SceneObject')
            steps = {}
            GameManager = {}
            function GameManager.Start() steps[#steps + 1] = 'Start' end
            function GameManager.OnInitOK() steps[#steps + 1] = 'OnInitOK' end
            function g_StaticLuaScript() return { 'ui/first', 'ui/second' } end
            function Update() frames = (frames or 0) + 1 end
            function LateUpdate() end function FixedUpdate() end function OnLevelWasLoaded() end
        )";
};

TEST_F(Boot, TheScriptStartRunsFromEncipheredBundlesAndEndsInTheFunctionItIsGiven) {
    // The number passed becomes the name of the runtime. GameManager.Start runs first, then the
    // static scripts in list order, and last the function named here.
    const auto scripts = StartScripts("GameManager.OnInitOK", 1);
    EXPECT_EQ(scripts->name, "1");
    const auto steps = scripts->DoString("return table.concat(steps, ' ')");
    ASSERT_TRUE(steps);
    EXPECT_EQ(*steps->front().As<std::string>(), "Start first second OnInitOK");
    EXPECT_EQ(*scripts->DoString("return Vector3.New(1, 2, 3).y")->front().As<double>(), 2);

    // No GameManager component exists in this test, so Step does not drive the runtime. Only the
    // two direct Update calls are counted.
    Step();
    scripts->Update();
    scripts->Update();
    EXPECT_EQ(*scripts->DoString("return frames")->front().As<double>(), 2);
}

TEST_F(Boot, AStaticScriptListThatReturnsNothingRunsNoFile) {
    const auto scripts = StartScripts("GameManager.OnInitOK", 2, [this](const std::string& name) {
        auto bytes = ResourceScriptReader()(name);
        if (name == "sys/Start" && bytes) {
            // The definition is appended to the packed start, and in Lua the later one replaces
            // the earlier. Other files pass through unchanged.
            std::string text = ToText(*bytes) + "\nfunction g_StaticLuaScript() end";
            return std::optional<Bytes>(ToBytes(text));
        }
        return bytes;
    });
    EXPECT_EQ(*scripts->DoString("return table.concat(steps, ' ')")->front().As<std::string>(), "Start OnInitOK");
}

TEST_F(Boot, StaticScriptNamesAreTrimmedBlanksPassedOverAndANilAmongThemIsAFailure) {
    const auto withList = [](std::string list) {
        // The list is captured by value because the returned reader is used after withList has
        // ended.
        return [list](const std::string& name) {
            auto bytes = ResourceScriptReader()(name);
            if (name == "sys/Start" && bytes) bytes = ToBytes(ToText(*bytes) + "\n" + list);
            return bytes;
        };
    };
    const auto scripts =
        StartScripts("GameManager.OnInitOK", 4,
                     withList("function g_StaticLuaScript() return { ' ui/first ', '', 'ui/second' } end"));
    // The spaces around ui/first are removed and the empty entry is skipped, so the chain runs as
    // with the plain list.
    EXPECT_EQ(*scripts->DoString("return table.concat(steps, ' ')")->front().As<std::string>(),
              "Start first second OnInitOK");
    // The names come back as three separate values here, which keeps the nil visible in second
    // place. Inside a Lua table it would only be a hole, and the length of such a table is not
    // well defined.
    EXPECT_THROW(StartScripts("x", 6, withList("function g_StaticLuaScript() return 'ui/first', nil, 'ui/second' end")),
                 Error);
}

TEST_F(Boot, AFailingStartEndsTheChainWithTheScriptsError) {
    // The return type is spelled out because the two branches yield different types, plain bytes
    // and an optional, which a lambda cannot deduce.
    const auto failing = [](const std::string& name) -> std::optional<Bytes> {
        if (name == "sys/Start") return ToBytes("error('no start here')");
        return ResourceScriptReader()(name);
    };
    // The exception is caught by hand so that its message can be checked. Any other type escapes
    // the handler and fails the test.
    try {
        StartScripts("GameManager.OnInitOK", 3, failing);
        ADD_FAILURE() << "the start did not fail";
    } catch (const LuaScriptError& error) {
        EXPECT_THAT(error.what(), HasSubstr("no start here"));
    }
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

/// The boot object over the packed game, as the native bridge starts it.
class BootObject : public Boot {
protected:
    // The script text is set before Boot::SetUp packs it. It reports through print because a
    // reload makes a new runtime with new globals, while the log outlasts both.
    void SetUp() override {
        start = R"(
            GameManager = {}
            function GameManager.Start() print('Start') end
            function GameManager.OnInitOK() print('OnInitOK') end
            function GameManager.OnReload() print('OnReload') end
            function GameManager.OnApplicationPause(paused) print('Pause', paused) end
            function GameManager.OnApplicationQuit() print('Quit') end
            function GameManager.OnDestroy() print('Destroy') end
            function g_StaticLuaScript() return {} end
            function Update() frames = (frames or 0) + 1 end
            function LateUpdate() end function FixedUpdate() end function OnLevelWasLoaded() end
            function ReloadFromScript()
                import('Com.Orvel.Framework.Utils.ioo') import('Com.Orvel.Framework.Manager.GameManager')
                Com.Orvel.Framework.Utils.ioo.gameManager:Reload()
                print('still running')
            end
        )";
        Boot::SetUp();
        boot = &Scene::Current().Find("GameManager")->AddComponent<GameManager>();
        // Init runs the whole chain, so each test of this fixture begins with Start and OnInitOK
        // already in the log.
        boot->Init();
    }

    std::vector<std::string> Said() {
        std::vector<std::string> said;
        for (const std::string& line : Logged()) {
            // The offset 5 is the length of the marker, so a line ending in "LUA: Start" gives
            // "Start". Reading does not empty the log, so each call returns the full history.
            if (const std::size_t at = line.find("LUA: "); at != std::string::npos) said.push_back(line.substr(at + 5));
        }
        return said;
    }

    GameManager* boot = nullptr;
};

TEST_F(BootObject, TheChainEndsInTheScriptsAndUpdatePauseReloadAndQuitReachThem) {
    EXPECT_THAT(Said(), ElementsAre("Start", "OnInitOK"));
    Step(3);
    // Here the boot object drives the runtime, with one Update for each stepped frame.
    EXPECT_EQ(*boot->LuaMgr()->DoString("return frames")->front().As<double>(), 3);

    application->SetPaused(true);
    boot->Reload();
    EXPECT_EQ(boot->LuaMgr()->name, "2");
    Quit();
    // A reload runs Start again but ends in OnReload instead of OnInitOK. The tab comes from
    // print, which puts one between its arguments.
    EXPECT_THAT(Said(), ElementsAre("Start", "OnInitOK", "Pause\ttrue", "Start", "OnReload", "Quit", "Destroy"));
}

TEST_F(BootObject, TheLocatorHandsOutTheRuntimeUntilTheApplicationQuits) {
    EXPECT_EQ(ioo::luaMgr(), boot->LuaMgr());
    Scene::Current().NotifyQuit();
    // From the quit on, callers of the locator must be ready for null, even though the boot object
    // still holds its runtime.
    EXPECT_EQ(ioo::luaMgr(), nullptr);
    EXPECT_NE(boot->LuaMgr(), nullptr) << "it lives until the boot object goes";
}

TEST_F(BootObject, ScriptsAreRequiredOnceAndTextRunsOnTheMainThreadWhenAskedFromAnother) {
    const std::optional<LuaTableRef> panel = Util::RequireLua("ui/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(*panel->Get("title").As<std::string>(), "Shop");
    // The second request gives nothing rather than the earlier table, so a caller has to keep the
    // first result.
    EXPECT_FALSE(Util::RequireLua("ui/panel")) << "a file runs once in a runtime";
    EXPECT_FALSE(Util::RequireLua(""));
    // The file returns the number 7, and a script required this way has to return a table.
    EXPECT_THROW(Util::RequireLua("ui/count"), Error);

    // The thread is joined before the check, so the text is certainly queued by then. It has still
    // not run, because the queue is worked off in the main thread's next step.
    std::thread([] { Util::RunOnMainThread("late = 'set'"); }).join();
    EXPECT_TRUE(boot->LuaMgr()->DoString("return late")->front().IsNil());
    Step();
    EXPECT_EQ(*boot->LuaMgr()->DoString("return late")->front().As<std::string>(), "set");
}

TEST_F(BootObject, AConfirmationOfAReloadRestartsTheScriptsHoweverItIsAnswered) {
    for (const bool confirmed : {true, false}) {
        auto& box = SceneObject::Create("box").AddComponent<MsgBox>();
        // The name is copied because the reload replaces the runtime that holds it.
        const std::string before = boot->LuaMgr()->name;
        Util::ConfirmReload(&box, "The content was repaired.");
        confirmed ? box.OnOk() : box.OnCancel();
        Step();
        // Cancelling leads to a new runtime just as confirming does, so the player cannot go on
        // with the old scripts.
        EXPECT_NE(boot->LuaMgr()->name, before) << confirmed;
        // The box was not opened through the interface manager, which says so as it closes.
        EXPECT_THAT(TakeErrors(), Each(HasSubstr("Try to destroy an not top MessageBox")));
    }
}

TEST_F(BootObject, ASecondBootChainFromAScriptStartsTheScriptsAgainOnTheSameRuntime) {
    boot->LuaMgr()->DoString(R"(
        import('Com.Orvel.Framework.Utils.ioo') import('Com.Orvel.Framework.Manager.GameManager')
        Com.Orvel.Framework.Utils.ioo.gameManager:Init()
        print('after Init'))");
    // Unlike a reload, Init keeps the current runtime, so it may run while a script of that
    // runtime is calling it. The last printed line shows that control returns to that script.
    EXPECT_EQ(boot->LuaMgr()->name, "1");
    EXPECT_THAT(Said(), ElementsAre("Start", "OnInitOK", "Start", "OnInitOK", "after Init"));
}

TEST_F(BootObject, AReloadAskedForByAScriptWaitsUntilTheScriptHasReturned) {
    boot->LuaMgr()->CallLuaFunction("ReloadFromScript");
    // The calling script is still on the stack of this runtime, so replacing it at once would pull
    // it away from under the call. The request is kept until the next step.
    EXPECT_EQ(boot->LuaMgr()->name, "1");
    Step();
    EXPECT_EQ(boot->LuaMgr()->name, "2");
    EXPECT_THAT(Said(), ElementsAre("Start", "OnInitOK", "still running", "Start", "OnReload"));
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

/// The boot object before its chain, over the packed game.
class Runtimes : public Boot {
protected:
    // Init is left out on purpose of these tests, so no runtime exists until something asks for
    // one.
    void SetUp() override {
        Boot::SetUp();
        boot = &Scene::Current().Find("GameManager")->AddComponent<GameManager>();
    }
    GameManager* boot = nullptr;
};

TEST_F(Runtimes, TheFirstToAskForTheRuntimeMakesAndStartsIt) {
    // The index has to be read before the locator is asked, since that call creates the first
    // runtime.
    EXPECT_EQ(boot->LuaIndex(), 0);
    LuaScriptMgr* scripts = ioo::luaMgr();
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(scripts->name, "1");
    EXPECT_TRUE(scripts->IsFuncExists("GameManager.Start")) << "its start has run";
    EXPECT_EQ(boot->LuaMgr(), scripts);
}

TEST_F(Runtimes, AReloadWithoutARuntimeMakesOneAndGoesOnToTheNext) {
    boot->Reload();
    // The missing runtime is made first as "1", and the reload then moves on to "2". The index
    // therefore equals the number of the latest runtime, 3 after the second reload.
    EXPECT_EQ(boot->LuaMgr()->name, "2");
    boot->Reload();
    EXPECT_EQ(boot->LuaMgr()->name, "3");
    EXPECT_EQ(boot->LuaIndex(), 3);
}

/// A start that lacks the list of static scripts.
class BrokenStart : public Runtimes {
protected:
    // Only g_StaticLuaScript is left out, so the chain breaks after GameManager.Start and before
    // the final function.
    void SetUp() override {
        start = R"(
            GameManager = {}
            function GameManager.Start() print('Start') end
            function GameManager.OnInitOK() print('OnInitOK') end
            function GameManager.OnReload() print('OnReload') end
            function Update() end
            function LateUpdate() end function FixedUpdate() end function OnLevelWasLoaded() end
        )";
        Runtimes::SetUp();
    }
};

TEST_F(BrokenStart, EndsTheBootChainAndAReloadTellsItsCaller) {
    // Init does not throw when the chain fails. It logs the error and the application ends with
    // status 1, whereas Reload below passes the exception to its caller.
    boot->Init();
    // The launch check that follows finds no screens in this content to ask the player on.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("g_StaticLuaScript does not exist"),
                                          HasSubstr("message root Prefabs/CommonPrefabs/Msg.prefab cannot be made")));
    EXPECT_THAT(Logged(), Contains(EndsWith("log Launch Failed")));
    EXPECT_EQ(application->exitStatus, 1);
    EXPECT_THAT(Logged(), Contains(EndsWith("LUA: Start")));
    EXPECT_THAT(Logged(), Not(Contains(EndsWith("LUA: OnInitOK"))));

    EXPECT_THROW(boot->Reload(), Error);
    // The number has moved on although the start failed, so the broken new runtime is the current
    // one and the former is not restored.
    EXPECT_EQ(boot->LuaMgr()->name, "2");
    EXPECT_THAT(Logged(), Not(Contains(EndsWith("LUA: OnReload"))));
}

} // namespace
} // namespace tarsk::test
