#include "engine/base/Text.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The sample game played by the real client with injected taps and keys, at the design size, so that a design
/// point (x, y) from the middle is the pixel (375 + x, 667 - y) from the top left.
class SampleScreens : public Test {
protected:
    void SetUp() override {
        const ProgramRun pack = RunProgram(
            "tarsk-pack", {SourceFolder() / "games/base", SourceFolder() / "games/sample", "--out", folder / "out"});
        ASSERT_EQ(pack.exitStatus, 0) << pack.output;
    }

    ProgramRun Play(const std::string& input, int frames) {
        folder.Write("input.jsonl", input);
        return RunProgram("tarsk", {"--package", folder / "out/package", "--data", folder / "data", "--headless",
                                    "--fixed-step", "--size", "750x1334", "--frames", std::to_string(frames), "--input",
                                    folder / "input.jsonl", "--screenshot", folder / "last.png"});
    }

    /// The lines of the run that name a call into a layer, a box's result, a tip or a script's print, in order.
    static std::vector<std::string> Story(const std::string& output) {
        std::vector<std::string> story;
        for (const std::string& line : Split(output, '\n')) {
            for (const std::string_view marker : {"CallLua ", "HideCallback ", "LUA: ", "OnApplicationQuit"}) {
                const std::size_t at = line.find(marker);
                if (at != std::string::npos) story.push_back(line.substr(at));
            }
        }
        return story;
    }

    static std::vector<std::string> Only(const std::vector<std::string>& story, std::string_view part) {
        std::vector<std::string> found;
        for (const std::string& line : story) {
            if (engine::Contains(line, part)) found.push_back(line);
        }
        return found;
    }

    TempFolder folder;
};

TEST_F(SampleScreens, ThePlayerGoesThroughLayersQueuedBoxesAndTheBackKey) {
    const ProgramRun run = Play(R"({"frame": 40, "tap": [375, 537]}
{"frame": 60, "key": "back"}
{"frame": 80, "tap": [231, 959]}
{"frame": 100, "key": "back"}
{"frame": 120, "tap": [375, 1087]}
{"frame": 135, "tap": [375, 537]}
{"frame": 150, "key": "back"}
{"frame": 170, "tap": [375, 537]}
{"frame": 190, "tap": [375, 943]}
{"frame": 210, "tap": [375, 807]}
{"frame": 230, "tap": [375, 807]}
{"frame": 260, "tap": [375, 1087]}
{"frame": 280, "tap": [510, 807]}
)",
                                400);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::vector<std::string> story = Story(run.output);
    EXPECT_THAT(Only(story, "RewardPanel.Destroy"), SizeIs(2)) << "closed by the back key, then by the streak box";
    EXPECT_THAT(Only(story, "DialogPanel."),
                ElementsAre("CallLua DialogPanel.OnInit", "CallLua DialogPanel.Start",
                            "CallLua DialogPanel.OnEscapeKeyDown", "CallLua DialogPanel.Destroy"))
        << "the dialog is asked, and closes itself";
    EXPECT_THAT(Only(story, "MainUIPanel.OnEscapeKeyDown"), SizeIs(1))
        << "asked before the reward window closed; a dialog is asked itself";
    EXPECT_THAT(Only(story, "HideCallback"),
                ElementsAre("HideCallback 0", "HideCallback 1", "HideCallback 1", "HideCallback 1"))
        << "the back key cancels the confirmation; both reward boxes and the last confirmation end with OK";
    EXPECT_THAT(Only(story, "CallLua RewardPanel.OnInit"), SizeIs(2))
        << "the tap behind the confirmation reached nothing";
    EXPECT_THAT(story.back(), "OnApplicationQuit") << "OK on the confirmation quits";
    // An error line, not a warning whose reason says "error".
    EXPECT_THAT(run.output, Not(ContainsRegex("Error: [0-9]{4}-")));
}

TEST_F(SampleScreens, TheBackKeyOnTheHomeScreenQuits) {
    const ProgramRun run = Play(R"({"frame": 40, "key": "back"})", 400);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_THAT(Story(run.output), testing::Contains("OnApplicationQuit"));
    // An error line, not a warning whose reason says "error".
    EXPECT_THAT(run.output, Not(ContainsRegex("Error: [0-9]{4}-")));
}

} // namespace
} // namespace tarsk::test
