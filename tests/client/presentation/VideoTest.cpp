/*
 * Generates short movies with ffmpeg, plays them through VideoManager and judges the outcome by
 * screen pixels, sound strength and log lines. The colour of a movie tells which file was opened,
 * so the same name can exist in several folders and still be told apart. Playback moves only as
 * the tests step frames or seconds, so each check follows a step that lets its effect appear.
 */
#include "client/content/BundleUtils.h"
#include "client/content/download/DownloadManager.h"
#include "client/content/update/UpdateManager.h"
#include "client/presentation/VideoManager.h"
#include "engine/application/MoviePlayer.h"
#include "tests/client/presentation/PresentationTest.h"
#include "tests/support/engine/Program.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// Movies that the ffmpeg program makes: a second of red, or of green, wider than the screen, with a tone.
class Movies : public PresentationTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Boot();
        video = &ContentTest::Boot().AddComponent<VideoManager>();
    }

    void MakeMovie(const Path& file, const std::string& colour) {
        std::filesystem::create_directories(file.parent_path());
        // The lavfi inputs are synthetic, so no media file is needed: ten frames a second for one
        // second, with a tone of the same length. The -y flag overwrites an existing file without
        // asking.
        const ProgramRun run = RunProgram("/usr/bin/ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                                              "color=c=" + colour + ":s=64x36:r=10:d=1", "-f", "lavfi",
                                                              "-i", "sine=f=441:d=1", "-c:v", "mpeg4", "-c:a", "aac",
                                                              "-shortest", file.string()});
        // A fatal assertion needs a function that returns void, so this helper hands nothing back.
        ASSERT_EQ(run.exitStatus, 0) << run.output;
    }

    static bool Playing() { return MoviePlayer::Current().IsPlaying(); }

    VideoManager* video = nullptr;
};

TEST_F(Movies, AMovieOfTheContentPlaysWithPictureAndSoundToItsEnd) {
    MakeMovie(ContentFolder() / "common/video/intro.mp4", "red");
    video->PlayFullScreenVideo("intro.mp4", kGreen, 3);
    EXPECT_THAT(Logged(), Contains(HasSubstr("Play Video at path:common/video/intro.mp4")));
    ASSERT_TRUE(Playing());
    EXPECT_TRUE(MoviePlayer::IsModuleLoaded());
    Step(6);
    // The tolerance of 0.06 leaves room for the colour shift of lossy mpeg4 encoding. Without it,
    // only the unencoded colours are compared.
    EXPECT_THAT(Pixel(100, 100), Looks(kRed, 0.06f));
    // Scaled to a width of 200, a 64x36 picture is 112.5 high, so this point lies below it and
    // shows the colour passed to PlayFullScreenVideo.
    EXPECT_THAT(Pixel(100, 190), Looks(kGreen)) << "the background around the fitted picture";
    EXPECT_GT(Strength(0.1), 0.05) << "its sound is mixed";

    Tap({100, 100});
    EXPECT_TRUE(Playing()) << "hidden controls: a touch does not end it";
    // The movie lasts one second, so 1.2 seconds carry it past its end without any touch.
    StepSeconds(1.2);
    EXPECT_FALSE(Playing());
    Step();
    EXPECT_THAT(Pixel(100, 100), Looks(kBlue)) << "the game again";
    EXPECT_LT(Strength(0.1), 1e-6);
}

TEST_F(Movies, InAModeWithControlsATouchEndsTheMovie) {
    MakeMovie(ContentFolder() / "common/video/intro.mp4", "red");
    // Mode 2 differs from the mode 3 used above in that a tap stops playback.
    video->PlayFullScreenVideo("intro.mp4", kBlack, 2);
    Step(3);
    ASSERT_TRUE(Playing());
    Tap({100, 100});
    EXPECT_FALSE(Playing());
}

TEST_F(Movies, TheCopyThatTheUpdateOrDownloadRecordsHoldPlaysInPlaceOfThePackagedOne) {
    MakeMovie(ContentFolder() / "common/video/intro.mp4", "red");
    // Red marks the packaged copy and lime the replacement. In ffmpeg lime is full green, while
    // its "green" is a darker shade that kGreen would not match.
    MakeMovie(Path(BundleUtils::UpdateDataPath()) / "common/video/intro.mp4", "lime");
    MakeMovie(Path(BundleUtils::DownloadDataPath()) / "common/video/outro.mp4", "lime");
    MakeMovie(ContentFolder() / "common/video/outro.mp4", "red");
    auto& downloads = ContentTest::Boot().AddComponent<DownloadManager>();
    const auto played = [&](const std::string& name) {
        video->PlayFullScreenVideo(name);
        Step(3);
        return Pixel(100, 100);
    };

    // Copies that no record names yet are left behind, or still arriving.
    UpdateManager::Instance()->Init({});
    downloads.Init();
    EXPECT_THAT(played("intro.mp4"), Looks(kRed, 0.06f));
    EXPECT_THAT(played("outro.mp4"), Looks(kRed, 0.06f));

    engine::ReplaceFile(Path(BundleUtils::UpdateDataPath()) / "updatedfiles.txt",
                        AsBytes(std::string_view(R"({"common/video/intro.mp4": "0f"})")));
    engine::ReplaceFile(Path(BundleUtils::DownloadDataPath()) / "downloadedfiles.txt",
                        AsBytes(std::string_view(R"({"common/video/outro.mp4": 1})")));
    // The record files were written after the first Init, so both managers are initialised again
    // to take them up.
    UpdateManager::Instance()->Init({});
    downloads.Init();
    EXPECT_THAT(played("intro.mp4"), Looks(kGreen, 0.06f));
    // The path is joined without a separator, so UpdateDataPath has to end in one.
    EXPECT_THAT(Logged(),
                Contains(HasSubstr("Play Video at path:" + BundleUtils::UpdateDataPath() + "common/video/intro.mp4")));
    EXPECT_THAT(played("outro.mp4"), Looks(kGreen, 0.06f));
    EXPECT_THAT(Logged(), Contains(HasSubstr("Play Video at path:" + BundleUtils::DownloadDataPath() +
                                             "common/video/outro.mp4")));
}

TEST_F(Movies, AnAddressGoesAsItIsAndANameThatLeavesTheFolderStaysRelative) {
    EXPECT_EQ(VideoManager::MoviePath("https://cdn.example/intro.mp4"), "https://cdn.example/intro.mp4");
    // MoviePath only puts the folder in front and does not resolve the dots. Playing such a name
    // is covered by the next test.
    EXPECT_EQ(VideoManager::MoviePath("../../intro.mp4"), "common/video/../../intro.mp4");
}

TEST_F(Movies, ADamagedMissingOrOutsideMovieLogsAnErrorAndPlaysNothing) {
    engine::ReplaceFile(ContentFolder() / "common/video/broken.mp4", AsBytes(std::string_view("not a movie")));
    // The explicit length of 12 keeps the leading zero bytes, at which a plain literal would end.
    // The literal is split because the f of ftyp would otherwise be read as another hex digit of
    // \x18.
    engine::ReplaceFile(ContentFolder() / "common/video/cut.mp4", AsBytes(std::string_view("\0\0\0\x18"
                                                                                           "ftypmp42",
                                                                                           12)));
    for (const std::string name : {"broken.mp4", "cut.mp4", "missing.mp4", "../../../secret.mp4"}) {
        video->PlayFullScreenVideo(name);
        Step();
        EXPECT_FALSE(Playing()) << name;
        // Exactly one error is expected in each round, so Errors must hand over only what was
        // logged since the previous call.
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr("does not play"))) << name;
    }
    // This calls the player directly, past the path building of VideoManager, to reach its own
    // check of the address scheme.
    MoviePlayer::Current().Play("file:///etc/passwd", kBlack, MoviePlayer::Controls::Hidden);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("only http and https")));
}

} // namespace
} // namespace tarsk::test
