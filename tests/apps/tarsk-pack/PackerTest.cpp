#include "client/content/EncipheredBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Text.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"

#include <nlohmann/json.hpp>

namespace tarsk::test {
namespace {

using namespace engine;

/// A game folder of the test's making, packed by the program.
class Pack : public Test {
protected:
    Pack() {
        Game("settings.json", R"({"keys": {"card": "0123456789abcdefghijklmnopqrstuv",
                                           "script": "zyxwvutsrqponmlkjihgfedcba987654",
                                           "nameMask": 90,
                                           "derivation": "a text of forty-three characters, for tests"}})");
    }

    void Game(const std::string& path, std::string_view content) { folder.Write(Path("game") / path, content); }

    ProgramRun Run(const std::string& out = "out") {
        return RunProgram("tarsk-pack", {folder / "game", "--out", folder / out});
    }

    /// A file of the packed content.
    Bytes Packed(const std::string& path, const std::string& out = "out") const {
        return ReadFile(folder / out / "package/app!assets" / path);
    }

    /// The one entry of a plain bundle.
    static std::string EntryText(const Bytes& bundle) {
        const BundleFile file(bundle);
        return ToText(file.Entries().at(0).content);
    }

    TempFolder folder;
};

TEST_F(Pack, TheSameGameGivesTheSameBytes) {
    Game("content/Lua/sys/Start.lua", "print('start')");
    Game("content/ui/card_h/hero.txt", "hero");
    Game("content/language.txt", "title,Tarsk\n");
    Game("content/common/Shaders/tint.shader", "#shader \"Test/Tint\"\n#fragment\nvoid main() { o_color = _Color; }\n");
    ASSERT_EQ(Run("one").exitStatus, 0);
    ASSERT_EQ(Run("two").exitStatus, 0);
    const std::vector<std::string> files = FilesUnder(folder / "one");
    EXPECT_THAT(files, testing::Contains("package/app!assets/lua/sys/start.lua.bytes"));
    EXPECT_EQ(files, FilesUnder(folder / "two"));
    for (const std::string& file : files) {
        EXPECT_EQ(ReadFile(folder / "one" / file), ReadFile(folder / "two" / file)) << file;
    }
}

TEST_F(Pack, TheShaderListNamesEveryShaderAndItsBundle) {
    Game("content/common/Shaders/tint.shader", "#shader \"Test/Tint\"\n#shader \"Test/Tint Clip\" "
                                               "CLIP_LEVELS=1\n#fragment\nvoid main() { o_color = _Color; }\n");
    Game("content/i6/fx/glow.shader", "#shader \"Fx/Glow\"\n#fragment\nvoid main() { o_color = _Color; }\n");
    const ProgramRun run = Run();
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ParseJson(EntryText(Packed("common/shaders/shaderlist.txt.bytes"))),
              ParseJson(R"({"Fx/Glow": "Fx/Glow,fx/glow.shader",
                            "Test/Tint": "Test/Tint,common/Shaders/tint.shader",
                            "Test/Tint Clip": "Test/Tint Clip,common/Shaders/tint.shader"})"));
}

TEST_F(Pack, AGameWithoutShadersStillHasAnEmptyShaderList) {
    Game("content/ui/a.txt", "a");
    ASSERT_EQ(Run().exitStatus, 0);
    EXPECT_EQ(ParseJson(EntryText(Packed("common/shaders/shaderlist.txt.bytes"))), Json::object());
}

TEST_F(Pack, ScriptsAndCardsAreEncipheredBehindTheirMaskedName) {
    Game("content/Lua/sys/Start.lua", "print('start')");
    Game("content/i6/ui/card_h/Hero.txt", "hero");
    Game("content/i6/ui/plain.txt", "plain");
    ASSERT_EQ(Run().exitStatus, 0);
    const auto masked = [](std::string name) {
        for (char& c : name) c = static_cast<char>(c ^ 90);
        return name + static_cast<char>(name.size());
    };
    const std::string marker = "\xFE\x35\x23\x75\x30\x4A\x74\x5E";
    EXPECT_THAT(ToText(Packed("lua/sys/start.lua.bytes")), EndsWith(masked("start.lua.bytes") + marker));
    EXPECT_THAT(ToText(Packed("i6/ui/card_h/hero.txt")), EndsWith(masked("hero.txt") + marker));
    EXPECT_EQ(EntryText(Packed("i6/ui/plain.txt")), "plain");
}

TEST_F(Pack, AnEncipheredFamilyNeedsItsKeyText) {
    Game("settings.json", R"({"keys": {"derivation": "a text of forty-three characters, for tests"}})");
    Game("content/Lua/sys/Start.lua", "print('start')");
    const ProgramRun run = Run();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.output,
                HasSubstr("Start.lua: its bundle is enciphered, and settings.json has no setting \"keys.script\""));
}

TEST_F(Pack, FaultsAreRefusedWithTheFileAndThePlace) {
    struct Case {
        std::string path;
        std::string content;
        std::string expected;
    };
    const Case cases[] = {
        {"content/language.txt", "a,1\n\nno comma here\n", "language.txt: line 3: "},
        {"content/language.txt", "a,1\r\na,2", "language.txt: line 2: the key \"a\" comes twice"},
        {"content/common/Shaders/shaderlist.txt.bytes", "{}", "shaderlist.txt.bytes: the shader list is made"},
        {"content/ui/odd.shader", "#shader \"X\"\n#fragment\nvoid main() {}\n", "odd.shader: a shader file lies"},
        {"content/common/a.shader", "#shader \"Same\"\n#fragment\nvoid main() {}\n", "b.shader: the shader \"Same\""},
    };
    Game("content/common/b.shader", "#shader \"Same\"\n#fragment\nvoid main() {}\n");
    for (const Case& c : cases) {
        Game(c.path, c.content);
        const ProgramRun run = Run();
        EXPECT_EQ(run.exitStatus, 1) << c.path;
        EXPECT_THAT(run.output, HasSubstr(c.expected)) << c.path;
        std::filesystem::remove(folder / "game" / c.path);
    }
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

class PackFonts : public Pack {
protected:
    void Fonts(std::string_view fonts) { Game("settings.json", fmt::format(R"({{"fonts": {}}})", fonts)); }
};

TEST_F(PackFonts, AFontNamedByItsFamilyIsTakenFromTheSystemIntoTheContent) {
    Fonts(R"({"common/Fonts/ui.ttc": "Noto Sans CJK SC"})");
    Game("content/common/hello.prefab", R"({"components": [{"type": "Label", "font": "common/fonts/ui.ttc"}]})");
    const ProgramRun run = Run();
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const BundleFile font(Packed("common/fonts/ui.ttc"));
    // Where Debian's package puts the family's regular faces.
    const Bytes system = ReadFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    EXPECT_TRUE(std::ranges::equal(font.Entries().at(0).content, system));
    const BundleFile manifest(Packed("StreamingAssets"));
    EXPECT_THAT(ToText(manifest.Entries().at(0).content),
                HasSubstr(R"("common/hello.prefab":["common/fonts/ui.ttc"])"));
}

TEST_F(PackFonts, AFamilyThatTheSystemLacksIsRefusedRatherThanReplaced) {
    Fonts(R"({"common/Fonts/ui.ttc": "No Such Family Anywhere"})");
    const ProgramRun run = Run();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.output,
                HasSubstr(R"(the font common/Fonts/ui.ttc: there is no font of the family "No Such Family Anywhere")"));
}

} // namespace
} // namespace tarsk::test
