#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"

namespace tarsk::test {
namespace {

// The README's first game, so that what a new user copies keeps working.
TEST(HelloGame, ShowsItsGreetingAndHearsTheTapOnOk) {
    TempFolder folder;
    const ProgramRun pack = RunProgram(
        "tarsk-pack", {SourceFolder() / "games/base", SourceFolder() / "games/hello", "--out", folder / "out"});
    ASSERT_EQ(pack.exitStatus, 0) << pack.output;
    // The box's OK button lies at (375, 807) on the design screen; the splash is over after about a second.
    folder.Write("input.jsonl", R"({"frame": 100, "tap": [375, 807]})");
    const ProgramRun run = RunProgram("tarsk", {"--package", folder / "out/package", "--data", folder / "data",
                                                "--headless", "--fixed-step", "--size", "750x1334", "--frames", "110",
                                                "--input", folder / "input.jsonl"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("GameManager.InitLua finished!"));
    // Without the account service the common configuration is only warned about; an error line is a fault.
    EXPECT_THAT(run.output, Not(HasSubstr("Error: ")));
    EXPECT_THAT(run.output, HasSubstr("LUA: Hello, player"));
}

} // namespace
} // namespace tarsk::test
