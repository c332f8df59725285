#include "apps/tarsk-pack/Packer.h"
#include "client/content/BundleManager.h"
#include "client/content/ResManager.h"
#include "client/script/ScriptStart.h"
#include "tests/client/script/ScriptTest.h"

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
    void SetUp() override {
        RegisterBindings();
        folder.Write("game/settings.json", kKeys);
        folder.Write("game/content/Lua/sys/Start.lua", R"(
            import('Object') import('SceneObject')
            steps = {}
            GameManager = {}
            function GameManager.Start() steps[#steps + 1] = 'Start' end
            function GameManager.OnInitOK() steps[#steps + 1] = 'OnInitOK' end
            function g_StaticLuaScript() return { 'ui/first', 'ui/second' } end
            function Update() frames = (frames or 0) + 1 end
        )");
        folder.Write("game/content/Lua/ui/first.lua", "steps[#steps + 1] = 'first'");
        folder.Write("game/content/Lua/ui/second.lua", "steps[#steps + 1] = 'second'");
        pack::Packer({.games = {SourceFolder() / "games/base", folder / "game"}, .out = folder / "out"}).Pack();
        options.package = folder / "out/package";
        Start();
        SceneObject& boot = SceneObject::Create("GameManager");
        boot.AddComponent<BundleManager>().Init();
        boot.AddComponent<ResManager>().InitShaders();
    }
};

TEST_F(Boot, TheScriptStartRunsFromEncipheredBundlesAndEndsInTheFunctionItIsGiven) {
    const auto scripts = StartScripts("GameManager.OnInitOK", 1);
    EXPECT_EQ(scripts->name, "1");
    const auto steps = scripts->DoString("return table.concat(steps, ' ')");
    ASSERT_TRUE(steps);
    EXPECT_EQ(*steps->front().As<std::string>(), "Start first second OnInitOK");
    EXPECT_EQ(*scripts->DoString("return Vector3.New(1, 2, 3).y")->front().As<double>(), 2);

    Step();
    scripts->Update();
    scripts->Update();
    EXPECT_EQ(*scripts->DoString("return frames")->front().As<double>(), 2);
}

TEST_F(Boot, AStaticScriptListThatReturnsNothingRunsNoFile) {
    const auto scripts = StartScripts("GameManager.OnInitOK", 2, [this](const std::string& name) {
        auto bytes = ResourceScriptReader()(name);
        if (name == "sys/Start" && bytes) {
            std::string text = ToText(*bytes) + "\nfunction g_StaticLuaScript() end";
            return std::optional<Bytes>(ToBytes(text));
        }
        return bytes;
    });
    EXPECT_EQ(*scripts->DoString("return table.concat(steps, ' ')")->front().As<std::string>(), "Start OnInitOK");
}

TEST_F(Boot, AFailingStartEndsTheChainWithTheScriptsError) {
    const auto failing = [](const std::string& name) -> std::optional<Bytes> {
        if (name == "sys/Start") return ToBytes("error('no start here')");
        return ResourceScriptReader()(name);
    };
    try {
        StartScripts("GameManager.OnInitOK", 3, failing);
        ADD_FAILURE() << "the start did not fail";
    } catch (const LuaScriptError& error) {
        EXPECT_THAT(error.what(), HasSubstr("no start here"));
    }
}

} // namespace
} // namespace tarsk::test
