#include "engine/render/Image.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"

namespace tarsk::test {
namespace {

using namespace engine;

class Booting : public Test {
protected:
    void SetUp() override {
        const ProgramRun pack = RunProgram("tarsk-pack", {SourceFolder() / "games/base", "--out", folder / "out"});
        ASSERT_EQ(pack.exitStatus, 0) << pack.output;
    }

    ProgramRun Run(int frames, const std::string& size = "750x1334") {
        return RunProgram("tarsk", {"--package", folder / "out/package", "--data", folder / "data", "--headless",
                                    "--fixed-step", "--frames", std::to_string(frames), "--size", size});
    }

    std::string GameLog() const {
        const std::vector<std::string> logs = FilesUnder(folder / "data/files/log");
        EXPECT_EQ(logs.size(), 1u);
        return logs.empty() ? "" : ReadTextFile(folder / "data/files/log" / logs.front());
    }

    TempFolder folder;
};

TEST_F(Booting, TheBaseGameBootsThroughItsConfigurationAndWritesTheGameLog) {
    const ProgramRun run = Run(5);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("LoadCallback read config file!"));
    EXPECT_THAT(run.output, Not(HasSubstr("Timeout")));
    EXPECT_THAT(GameLog(), HasSubstr("log GameManager.InitLua finished!\n\n"));
}

TEST_F(Booting, TheBootTellsTheScreensFiguresAndATallScreenFitsTheDesignWidth) {
    const ProgramRun reference = Run(5);
    EXPECT_THAT(reference.output, HasSubstr("version:1.0.0(1) ManualSize:750x1334, ScreenSize:750x1334, scale:1\n"));
    // 2340 by 1080 is taller than the design, so its 750 design pixels span the 1080 screen pixels.
    const ProgramRun tall = Run(5, "1080x2340");
    EXPECT_THAT(tall.output,
                HasSubstr(fmt::format("ManualSize:750x1334, ScreenSize:1080x2340, scale:{}\n", 750.f / 1080.f)));
}

TEST_F(Booting, WithoutAConfigurationTheBootWaitsTwoSecondsAndGoesOnOnTheDefaults) {
    std::filesystem::remove(folder / "out/package/config.cfg");
    const ProgramRun early = Run(30);
    ASSERT_EQ(early.exitStatus, 0) << early.output;
    EXPECT_THAT(early.output, Not(HasSubstr("GameManager.Init\n")));

    const ProgramRun run = Run(70);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("PlatformAdapter Load Config Timeout!"));
    EXPECT_THAT(run.output, Not(HasSubstr("LoadCallback")));
    EXPECT_THAT(run.output, HasSubstr("GameManager.InitLua finished!"));
}

/// The base game over an update whose start script is `start`, installed as the hot update installs its files.
class DamagedUpdate : public Booting {
protected:
    void Install(const std::string& start) {
        folder.Write("damage/content/Lua/sys/Start.lua", start);
        const ProgramRun pack =
            RunProgram("tarsk-pack", {SourceFolder() / "games/base", folder / "damage", "--out", folder / "damaged"});
        ASSERT_EQ(pack.exitStatus, 0) << pack.output;
        const Path file = "lua/sys/start.lua.bytes";
        folder.Write(kUpdate / file, ReadTextFile(folder / "damaged/server/update" / file));
        folder.Write(kUpdate / "updatedfiles.txt", R"({"lua/sys/start.lua.bytes": "0f"})");
        folder.Write("data/cache/update/part.bytes", "a download that a check left behind");
    }

    /// The design size, the splash's second and a little more before the dialog is answered.
    ProgramRun Answer(std::array<int, 2> tap) {
        folder.Write("input.jsonl", fmt::format(R"({{"frame": 70, "screenshot": "{}"}})"
                                                "\n"
                                                R"({{"frame": 75, "tap": [{}, {}]}})",
                                                (folder / "dialog.png").string(), tap[0], tap[1]));
        return RunProgram("tarsk", {"--package", folder / "out/package", "--data", folder / "data", "--headless",
                                    "--fixed-step", "--frames", "120", "--size", "750x1334", "--input",
                                    folder / "input.jsonl", "--screenshot", folder / "last.png"});
    }

    static inline const Path kUpdate = "data/files/update";
};

TEST_F(DamagedUpdate, AStartThatFailsAsksThePlayerAndConfirmingGoesBackToThePackagedContent) {
    Install("error('a start that breaks')");
    const ProgramRun run = Answer({510, 807});
    EXPECT_EQ(run.exitStatus, 1) << "the boot chain failed all the same";
    EXPECT_THAT(run.output, HasSubstr("a start that breaks"));
    EXPECT_THAT(run.output, HasSubstr("Launch Failed"));
    EXPECT_THAT(run.output, HasSubstr("HideCallback 1"));
    EXPECT_THAT(run.output, HasSubstr("LUA: GameManager.OnReload")) << "the packaged start, which prints it";
    EXPECT_THAT(FilesUnder(folder / kUpdate), IsEmpty());
    EXPECT_THAT(FilesUnder(folder / "data/cache/update"), IsEmpty());
    // The dialog over black, where the splash stood.
    const Image dialog = Image::Decode(AsBytes(std::string_view(ReadTextFile(folder / "dialog.png"))));
    const auto at = [&](int x, int y) { return dialog.At(x, dialog.Height() - 1 - y); };
    EXPECT_THAT(at(20, 20), Looks(Color{0, 0, 0, 1}, 0.05f)) << "black, under the dialog's dimming";
    EXPECT_THAT(at(420, 780), Looks(Color{224 / 255.f, 137 / 255.f, 74 / 255.f, 1}, 0.03f)) << "its OK button";
}

TEST_F(DamagedUpdate, CancellingKeepsTheContentAndScriptsThatSaidTheyStartedAreNotAsked) {
    Install("error('a start that breaks')");
    const ProgramRun cancelled = Answer({240, 807});
    EXPECT_THAT(cancelled.output, HasSubstr("HideCallback 0"));
    EXPECT_THAT(cancelled.output, Not(HasSubstr("GameManager.OnReload")));
    EXPECT_THAT(FilesUnder(folder / kUpdate), Contains("updatedfiles.txt"));

    Install(R"(import("Com.Orvel.Framework.Manager.GameManager")
import("Com.Orvel.Framework.Utils.ioo")
Com.Orvel.Framework.Utils.ioo.gameManager.isLaunchSuccess = true
error('a start that breaks late'))");
    const ProgramRun said = Answer({510, 807});
    EXPECT_THAT(said.output, HasSubstr("a start that breaks late"));
    EXPECT_THAT(said.output, HasSubstr("Launch Success"));
    EXPECT_THAT(said.output, Not(HasSubstr("HideCallback")));
    EXPECT_THAT(FilesUnder(folder / kUpdate), Contains("updatedfiles.txt"));
}

} // namespace
} // namespace tarsk::test
