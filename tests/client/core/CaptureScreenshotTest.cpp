/*
 * Takes screenshots through both capture functions and inspects the files they leave in the cache
 * folder. A capture spans several frames, so Take starts one and steps the application until the
 * callback has reported. The captures need a boot object in the scene, which is why the cases make
 * one after each start. Sizes, corner pixels and the behaviour on a failed write are then checked
 * on the result.
 */
#include "client/core/CaptureScreenshot.h"

#include "engine/base/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Clock.h"
#include "tests/client/core/CoreTest.h"

#include <ctime>
#include <fstream>

namespace tarsk::test {
namespace {

class Screenshots : public CoreTest {
protected:
    /// Starts a capture and steps until it reports; the path and the frames that it took.
    std::pair<std::optional<std::string>, int> Take(void (*capture)(CallbackString)) {
        std::optional<std::string> reported;
        capture([&](const std::optional<std::string>& path) { reported = path; });
        int frames = 0;
        // The limit of five frames ends the loop when no callback comes; the path is then empty,
        // as it also is for a reported failure.
        for (; !reported && frames < 5; ++frames) Step();
        return {reported, frames};
    }
    engine::Image Saved(const std::string& path) { return engine::Image::Decode(engine::ReadFile(path)); }

    static std::string NameAt(std::time_t when) {
        char name[64];
        std::strftime(name, sizeof name, "tarsk-%Y%m%d-%I%M%S.png", std::localtime(&when));
        return name;
    }
};

TEST_F(Screenshots, TheNameCarriesTheTimeOnTheTwelveHourClock) {
    const std::time_t before = std::time(nullptr);
    const std::string name = CaptureScreenshot::ScreenshotName();
    // The second may change between the calls, so the name has to match the time just before it or
    // the time just after it.
    EXPECT_THAT(name, AnyOf(NameAt(before), NameAt(std::time(nullptr))));
    // The hour starts at 15: six characters of "tarsk-", eight of the date and one dash.
    const int hour = std::stoi(name.substr(15, 2));
    EXPECT_TRUE(hour >= 1 && hour <= 12) << name;
    EXPECT_EQ(CaptureScreenshot::ScreenshotPath("x.png"), (options.data / "cache" / "x.png").string());
}

TEST_F(Screenshots, TheWholeScreenIsReportedAFrameAfterItIsWritten) {
    MakeBootObject();
    const auto [path, frames] = Take(CaptureScreenshot::CaptureScreen);
    ASSERT_TRUE(path);
    // One frame writes the file and the next one reports it.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(std::filesystem::path(*path).parent_path(), options.data / "cache");
    const engine::Image image = Saved(*path);
    EXPECT_EQ(image.Width(), 200);
    EXPECT_EQ(image.Height(), 200);
}

TEST_F(Screenshots, TheLetterboxCaptureCoversTheViewportLessAPixel) {
    struct Case {
        int width, height;
        int imageWidth, imageHeight;
    };
    // 200 x 200: the reference ratio leaves a middle 0.5625 wide, from 43.75 to 156.25.
    // 1080 x 2160 is taller than the reference, so the whole screen is taken.
    for (const Case c : {Case{200, 200, 111, 199}, Case{1080, 1920, 1079, 1919}, Case{1080, 2160, 1079, 2159}}) {
        // The application is ended before the size changes, so that each round starts with its own
        // screen. At 200 wide the viewport is 112.5 pixels; less one pixel and cut to a whole
        // number that is 111.
        Quit();
        options.width = c.width;
        options.height = c.height;
        Start();
        MakeBootObject();
        const auto [path, frames] = Take(CaptureScreenshot::CutScreen);
        ASSERT_TRUE(path);
        const engine::Image image = Saved(*path);
        EXPECT_EQ(image.Width(), c.imageWidth) << c.width << "x" << c.height;
        EXPECT_EQ(image.Height(), c.imageHeight) << c.width << "x" << c.height;
    }
}

TEST_F(Screenshots, TheLetterboxCaptureStartsAtTheViewportsCorner) {
    // Only the viewport is red, so any pixel from outside it would show.
    Make(R"({"components": [{"type": "Camera", "rect": [0.21875, 0, 0.5625, 1], "backgroundColor": "#ff0000"}]})");
    MakeBootObject();
    const auto [path, frames] = Take(CaptureScreenshot::CutScreen);
    ASSERT_TRUE(path);
    const engine::Image image = Saved(*path);
    // The image is 111 x 199, so these are its four outermost pixels and one near the middle.
    for (const auto& [x, y] : {std::pair{0, 0}, {110, 0}, {0, 198}, {110, 198}, {55, 100}}) {
        EXPECT_THAT(image.At(x, y), Looks(kRed)) << x << "," << y;
    }
}

TEST_F(Screenshots, AFileThatCannotBeWrittenIsLoggedAndReportsNoPath) {
    MakeBootObject();
    std::filesystem::remove_all(options.data / "cache");
    // A plain file takes the folder's name, so no screenshot can be created beneath it.
    std::ofstream(options.data / "cache") << "a file where the folder should be";
    for (auto* capture : {CaptureScreenshot::CaptureScreen, CaptureScreenshot::CutScreen}) {
        const auto [path, frames] = Take(capture);
        EXPECT_FALSE(path);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be written")));
    }
}

TEST_F(Screenshots, WithoutACallbackTheFileIsStillWrittenAndWithoutABootObjectNothingStarts) {
    // With no boot object the call has to return quietly and leave the folder empty; the same
    // steps after MakeBootObject do produce a file.
    CaptureScreenshot::CaptureScreen(nullptr);
    Step(3);
    EXPECT_TRUE(std::filesystem::is_empty(options.data / "cache"));
    MakeBootObject();
    CaptureScreenshot::CutScreen(nullptr);
    Step(3);
    EXPECT_EQ(engine::FilesUnder(options.data / "cache").size(), 1u);
}

} // namespace
} // namespace tarsk::test
