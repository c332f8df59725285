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

} // namespace
} // namespace tarsk::test
