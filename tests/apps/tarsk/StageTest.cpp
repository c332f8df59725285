#include "engine/base/Files.h"
#include "engine/render/Image.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The sample's stage played by the real client: the home screen's "Stage" opens it, a tap changes the dress, and the
/// show runs on its own clock from there. Screenshots are read back at pixels from the top left.
class SampleStage : public Test {
protected:
    void SetUp() override {
        const ProgramRun pack = RunProgram(
            "tarsk-pack", {SourceFolder() / "games/base", SourceFolder() / "games/sample", "--out", folder / "out"});
        ASSERT_EQ(pack.exitStatus, 0) << pack.output;
    }

    /// Opens the stage at frame 40, taps it at frame 300, and shoots the frames given.
    ProgramRun Play(const std::vector<int>& shots, int frames) {
        std::string input = R"({"frame": 40, "tap": [231, 647]})"
                            "\n"
                            R"({"frame": 300, "tap": [375, 1000]})"
                            "\n";
        for (const int frame : shots) {
            input +=
                fmt::format(R"({{"frame": {}, "screenshot": "{}"}})", frame, (folder / Shot(frame)).string()) + "\n";
        }
        folder.Write("input.jsonl", input);
        return RunProgram("tarsk", {"--package", folder / "out/package", "--data", folder / "data", "--headless",
                                    "--fixed-step", "--size", "750x1334", "--frames", std::to_string(frames), "--input",
                                    folder / "input.jsonl"});
    }

    static std::string Shot(int frame) { return fmt::format("shot{}.png", frame); }

    Color At(int frame, int x, int y) {
        const Image image = Image::Decode(AsBytes(std::string_view(ReadTextFile(folder / Shot(frame)))));
        return image.At(x, image.Height() - 1 - y);
    }

    static Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

    TempFolder folder;
};

TEST_F(SampleStage, TheCharacterShowsHerHeadOverHerBodyChangesDressAndSpeaksWithAMovingMouth) {
    std::vector<int> shots{150, 290, 340, 360};
    for (int frame = 372; frame < 392; ++frame) shots.push_back(frame);
    const ProgramRun run = Play(shots, 400);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // An error line, not a warning whose reason says "error".
    EXPECT_THAT(run.output, Not(ContainsRegex("Error: [0-9]{4}-")));

    const Color skin = Rgb(250, 220, 196);
    EXPECT_THAT(At(150, 385, 470), Looks(skin)) << "the face";
    EXPECT_THAT(At(150, 385, 605), Looks(skin)) << "the head over the top of the dress";
    EXPECT_THAT(At(150, 375, 850), Looks(Rgb(70, 110, 200))) << "the first dress";
    EXPECT_THAT(At(340, 375, 850), Looks(Rgb(200, 70, 90))) << "the second dress, after a tap";
    EXPECT_THAT(run.output, HasSubstr("the cue lasts 0.11")) << "the tap's cue";

    EXPECT_THAT(At(360, 380, 565), Looks(skin)) << "silent: the mouth is closed";
    int open = 0;
    for (int frame = 372; frame < 392; ++frame) open += At(frame, 380, 565) == At(150, 380, 565) ? 0 : 1;
    EXPECT_GT(open, 2) << "the voice opens the mouth";
    EXPECT_LT(open, 20) << "and its pauses close it";
}

} // namespace
} // namespace tarsk::test
