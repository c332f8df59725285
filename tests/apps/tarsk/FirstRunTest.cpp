#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/render/Image.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/HttpServer.h"
#include "tests/support/engine/Program.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace tarsk::test {
namespace {

using namespace engine;

/// The base game's first run, whose pack is asked of a loopback server that holds the request until the test ends,
/// so that the splash plays out while the boot still waits for its pack.
class FirstRun : public Test {
protected:
    void SetUp() override {
        server.Get("/pack/android.zip", [this](const httplib::Request&, httplib::Response& reply) {
            for (int waited = 0; !released && waited < 3000; ++waited) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            reply.status = 503;
        });
        server.Start();
        const std::string config = ReadTextFile(SourceFolder() / "games/base/config.cfg");
        folder.Write("live/config.cfg", ReplaceAll(config, R"("ZipUrlTest": "")",
                                                   fmt::format(R"("ZipUrlTest": "{}")", server.Url("/pack/"))));
        const ProgramRun pack =
            RunProgram("tarsk-pack", {SourceFolder() / "games/base", folder / "live", "--out", folder / "out"});
        ASSERT_EQ(pack.exitStatus, 0) << pack.output;
    }

    void TearDown() override { released = true; }

    ProgramRun Play(const std::vector<int>& shots, int frames) {
        std::string input;
        for (const int frame : shots)
            input += fmt::format(R"({{"frame": {}, "screenshot": "{}"}})", frame, Shot(frame)) + "\n";
        folder.Write("input.jsonl", input);
        return RunProgram("tarsk", {"--package", folder / "out/package", "--data", folder / "data", "--headless",
                                    "--fixed-step", "--size", "750x1334", "--frames", std::to_string(frames), "--input",
                                    folder / "input.jsonl"});
    }

    std::string Shot(int frame) const { return (folder / fmt::format("shot{}.png", frame)).string(); }

    /// The pixel at (x, y) from the top left.
    Color At(int frame, int x, int y) const {
        const Image image = Image::Decode(ReadFile(Shot(frame)));
        return image.At(x, image.Height() - 1 - y);
    }

    static Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

    TempFolder folder;
    HttpServer server;
    std::atomic<bool> released = false;
};

TEST_F(FirstRun, TheSplashShowsItsHealthNoticeWhileThePackIsComingAndThenGivesWayToThePacksPanel) {
    // The base game's splash: the logo until half a second, the notice until a second, thirty frames a second.
    const ProgramRun run = Play({8, 22, 45}, 46);
    released = true;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("CreateLayer"))) << "the boot still waits for its pack";

    const Color night = Rgb(14, 22, 38);
    EXPECT_THAT(At(8, 100, 1000), Looks(night)) << "the logo";
    EXPECT_THAT(At(22, 300, 400), Looks(Rgb(54, 120, 104), 0.05f)) << "the shield of the notice";
    EXPECT_THAT(At(45, 100, 1000), Looks(Rgb(22, 34, 58))) << "the pack panel's band, no longer under the splash";
}

} // namespace
} // namespace tarsk::test
