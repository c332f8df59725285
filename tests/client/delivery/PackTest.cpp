/*
 * Runs the first-run pack step and the unpacking job on archives that the content build produces,
 * with a local server whose replies each test shapes. The pack either comes through the boot
 * object's own download or is put on disk and unpacked directly. The outcome is read from the
 * running version, the pack file, the stored flag and the ranges the server was asked for. Where a
 * reply is made to stall, a gate shared by the test and the server's thread decides when it goes
 * on. The later tests stop an installation at each file operation and check the signature on the
 * build's file list.
 */
#include "client/content/pack/UnzipJob.h"
#include "client/content/pack/updateResourceManager.h"
#include "client/content/update/ContentCheck.h"
#include "client/core/GameConfig.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"
#include "engine/scene/Scene.h"
#include "tests/client/delivery/DeliveryTest.h"
#include "tests/support/engine/HttpServer.h"

#include <condition_variable>

namespace tarsk::test {
namespace {

using engine::Path;

class ResourcePack : public DeliveryTest {
protected:
    std::string PackFile() const { return updateResourceManager::zipFilePath() + "android.zip"; }

    /// Extracts an archive as the first-run step does, to its result.
    int Extract(const std::string& zip) {
        // The job reports its result only once Update has answered true, so the frames are stepped
        // first. The wait uses EXPECT because gtest's fatal assertions need a function that
        // returns void; after a timeout the result is still read and returned.
        UnzipJob job(zip, BundleUtils::UpdateDataPath());
        job.Start();
        EXPECT_TRUE(StepUntil([&] { return job.Update(); }));
        return job.UnzipResult();
    }

    /// Starts the first version and gives the second one's pack, for a test to serve as it likes.
    std::string StartBeforeTheNextPack() {
        // The package folder is set before Start, so the client starts on version 1. Version 2
        // comes back as bytes in memory, which lets a handler send it in pieces of its own
        // choosing.
        const Path v1 = Pack(1, true, {}, true);
        const Path v2 = Pack(2, true, {}, true);
        options.package = v1 / "package";
        Start();
        return engine::ToText(engine::ReadFile(v2 / "server/pack/android.zip"));
    }

    /// Holds a reply until the test lets it go, at the latest after 30 s.
    struct Gate {
        // Guards `open`. A test may also borrow it for other data that its handler shares with the
        // test's thread.
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;

        void Wait() {
            std::unique_lock wait(mutex);
            // The predicate lets a Wait that comes after Open return at once. The time limit keeps
            // a server thread from waiting for good when a test ends early and never calls Open.
            opened.wait_for(wait, std::chrono::seconds(30), [&] { return open; });
        }
        void Open() {
            {
                // Setting the flag under the lock means that a waiter cannot test it, find it
                // false and then miss the notification. The lock is released before the
                // notification so that the woken thread can take it.
                const std::lock_guard lock(mutex);
                open = true;
            }
            opened.notify_all();
        }
    };

    /// Has the boot object ask `http` for the pack, and steps until its first `bytes` are on disk.
    void FetchPackUntil(const HttpServer& http, std::size_t bytes) {
        // A fatal failure in here leaves only this method, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE. The size must match exactly: the reply has to stall at `bytes`,
        // or the file may grow past it between two frames.
        GameConfig::Current().zipUrl = http.Url("/pack/");
        SceneObject& object = Make(R"({"name": "GameManager", "components": [{"type": "GameManager"}]})");
        Step();
        object.GetComponent<GameManager>()->checkUpdateZip();
        // The existence test comes first because file_size throws for a missing file.
        ASSERT_TRUE(StepUntil(
            [&] { return std::filesystem::exists(PackFile()) && std::filesystem::file_size(PackFile()) == bytes; }));
    }

    void PlacePack(const Path& version) {
        std::filesystem::create_directories(updateResourceManager::zipFilePath());
        // Without the overwrite option copy_file fails when a pack is already there, and this
        // helper may run more than once in a test.
        std::filesystem::copy_file(version / "server/pack/android.zip", PackFile(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ResourcePack, AFirstRunFetchesThePackInstallsItAndThenBoots) {
    const Path v1 = Pack(1, true, {}, true);
    const Path v2 = Pack(2, true, {}, true);
    options.package = v1 / "package";
    Start();
    const std::string uri = Serve(v2);
    GameConfig::Current().zipUrl = uri + "pack/";
    SceneObject& object = Make(R"({"name": "GameManager", "components": [{"type": "GameManager"}]})");
    Step();
    GameManager& boot = *object.GetComponent<GameManager>();
    // No frame is stepped between this call and the search for the panel, so the panel has to
    // appear within the call itself.
    boot.checkUpdateZip();
    ASSERT_NE(engine::Scene::Current().Find("updateZip"), nullptr) << "the panel shows";
    ASSERT_TRUE(StepUntil([] { return ioo::bundleManager() != nullptr; }));
    // The package holds version 1 and only the server has version 2, so a 2 here shows that the
    // boot waited for the installation.
    EXPECT_EQ(RunningVersion(), 2);
    EXPECT_FALSE(std::filesystem::exists(PackFile()));
    EXPECT_EQ(Util::GetInt("updateZipFinished", false), 1);
    EXPECT_EQ(engine::Scene::Current().Find("updateZip"), nullptr);
    EXPECT_EQ(application->exitStatus, 0);
}

// A player who switches away while the pack comes, on a network that has stalled, gets a fresh request on the way
// back, which resumes from the bytes already in the pack file.
TEST_F(ResourcePack, LeavingTheGameWhileThePackStallsStartsItAgainFromTheBytesOnDisk) {
    constexpr std::size_t kFirst = 4096;
    const std::string pack = StartBeforeTheNextPack();
    ASSERT_GT(pack.size(), kFirst);
    // The gate and the list are declared before the server and so are destroyed after it; the
    // handler holds references to both.
    Gate gate;
    std::vector<std::string> ranges;
    HttpServer http;
    http.Get("/pack/android.zip", [&](const httplib::Request& request, httplib::Response& reply) {
        // This lock ends when the handler returns. The content provider runs after that, so its
        // gate.Wait() can take the same mutex.
        const std::lock_guard lock(gate.mutex);
        ranges.push_back(request.get_header_value("Range"));
        if (ranges.size() > 1) {
            // The whole pack is set here, and httplib cuts it to the range that was asked for.
            reply.set_content(pack, "application/zip");
            return;
        }
        // The first reply sends its first bytes and then nothing, until the test is over.
        reply.set_content_provider(pack.size(), "application/zip",
                                   [&](std::size_t, std::size_t, httplib::DataSink& sink) {
                                       sink.write(pack.data(), kFirst);
                                       gate.Wait();
                                       return false;
                                   });
    });
    http.Start();
    const auto requests = [&] {
        // The handler appends on the server's thread, so the test works on a copy taken under the
        // lock.
        const std::lock_guard lock(gate.mutex);
        return ranges;
    };
    ASSERT_NO_FATAL_FAILURE(FetchPackUntil(http, kFirst));
    StepSeconds(1);
    // A second without new bytes brings no second request; it is the return to the game that
    // causes one.
    EXPECT_EQ(requests().size(), 1U);

    // Away: the game pauses and then loses the focus.
    application->SetPaused(true);
    Step();
    engine::Scene::Current().NotifyFocus(false);
    Step();
    application->SetPaused(false);
    engine::Scene::Current().NotifyFocus(true);
    ASSERT_TRUE(StepUntil([] { return ioo::bundleManager() != nullptr; }));
    // The first request starts at 0. With 4096 bytes on disk the next one asks for "bytes=4096-",
    // so nothing is fetched twice.
    EXPECT_THAT(requests(), ElementsAre("bytes=0-", fmt::format("bytes={}-", kFirst)));
    EXPECT_EQ(RunningVersion(), 2);

    // Once the pack is in, going away and back fetches nothing.
    application->SetPaused(true);
    engine::Scene::Current().NotifyFocus(false);
    application->SetPaused(false);
    engine::Scene::Current().NotifyFocus(true);
    StepSeconds(1);
    EXPECT_EQ(requests().size(), 2U);
    // Lets the first reply end now, which would otherwise hold its thread until the 30 s are up.
    gate.Open();
    TakeErrors();
}

TEST_F(ResourcePack, ASucceededDownloadLogsTheSecondsItTook) {
    constexpr std::size_t kFirst = 4096;
    const std::string pack = StartBeforeTheNextPack();
    ASSERT_GT(pack.size(), kFirst);
    Gate gate;
    HttpServer http;
    // The reply sends its first bytes, then the rest once the test lets it.
    http.Get("/pack/android.zip", [&](const httplib::Request&, httplib::Response& reply) {
        reply.set_content_provider(pack.size(), "application/zip",
                                   [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                       // httplib calls the provider again until the full length is
                                       // sent: first with offset 0, then with offset 4096, when
                                       // the remaining pack.size() - 4096 bytes go out.
                                       if (offset == 0) return sink.write(pack.data(), kFirst);
                                       gate.Wait();
                                       return sink.write(pack.data() + offset, pack.size() - offset);
                                   });
    });
    http.Start();
    ASSERT_NO_FATAL_FAILURE(FetchPackUntil(http, kFirst));
    // The stall of 2.5 s is logged as 2s, which leaves some room for the frames stepped around it.
    StepSeconds(2.5);
    gate.Open();
    ASSERT_TRUE(StepUntil([] { return ioo::bundleManager() != nullptr; }));
    EXPECT_THAT(Logged(), Contains(HasSubstr("[DOWNLOAD] succeed, download time:2s")));
}

TEST_F(ResourcePack, EveryThirdFailedDownloadAsksThePlayerAndAnErrorPageNeverReachesThePackFile) {
    const Path v1 = Pack(1, true, {}, true);
    options.package = v1 / "package";
    Start();
    HttpServer http;
    std::vector<std::string> ranges;
    http.Get("/pack/android.zip", [&](const httplib::Request& request, httplib::Response& reply) {
        ranges.push_back(request.get_header_value("Range"));
        reply.status = 503;
        reply.set_content("<html>busy</html>", "text/html");
    });
    http.Start();
    GameConfig::Current().zipUrl = http.Url("/pack/");
    SceneObject& object = Make(R"({"name": "GameManager", "components": [{"type": "GameManager"}]})");
    Step();
    object.GetComponent<GameManager>()->checkUpdateZip();
    auto* step = object.GetComponent<updateResourceManager>();
    ASSERT_TRUE(StepUntil([&] { return step->Panel()->IsConfirming(); }));
    EXPECT_EQ(step->DownloadTimes(), 3) << "two silent retries, then the box";
    // Had the 17 bytes of "<html>busy</html>" gone into the pack file, the second request would
    // have started at 17. Three requests from 0 and an empty file show that they did not.
    EXPECT_THAT(ranges, ElementsAre("bytes=0-", "bytes=0-", "bytes=0-"));
    EXPECT_EQ(std::filesystem::file_size(PackFile()), 0u);
    EXPECT_EQ(Util::GetInt("updateZipFinished", false), 0);

    step->Panel()->Confirm();
    // The player's answer starts a fourth attempt, which fails like the others, so the boot still
    // has to wait.
    ASSERT_TRUE(StepUntil([&] { return ranges.size() == 4; }));
    EXPECT_EQ(ioo::bundleManager(), nullptr) << "the boot waits for the pack";
    TakeErrors();
}

TEST_F(ResourcePack, APackThatIsNoArchiveOrDoesNotVerifyIsInvalidAndInstallsNothing) {
    const Path v1 = Pack(1);
    const Path v2 = Pack(2);
    StartClient(v1);
    const std::string good = engine::ToText(engine::ReadFile(v2 / "server/pack/android.zip"));
    const auto variant = [&](const std::string& name, const std::string& bytes) {
        return folder.Write(name, bytes).string();
    };
    std::string flipped = good;
    // A byte inside the stored data of the first file, past its local header.
    flipped[200] ^= 0x20;
    for (const std::string& zip : {variant("text.zip", "<html>not a zip</html>"), variant("flipped.zip", flipped),
                                   variant("cut.zip", good.substr(0, good.size() / 2))}) {
        SCOPED_TRACE(zip);
        EXPECT_EQ(Extract(zip), UnzipJob::kInvalidArchive);
        // Checked after each archive, so every variant meets an installation that the one before
        // left alone.
        EXPECT_EQ(RunningVersion(), 1);
    }
    TakeErrors();
}

TEST_F(ResourcePack, APackWithAnEntryOutsideTheFolderOrALinkIsInvalid) {
    const Path v1 = Pack(1, false);
    StartClient(v1);
    const Path work = folder / "hostile";
    std::filesystem::create_directories(work / "sub");
    folder.Write("hostile/sub/a.txt", "a");
    std::filesystem::create_symlink("/etc/passwd", work / "sub/link");
    const std::string withLink = (folder / "link.zip").string();
    // With --symlinks, zip stores the link itself; without it, the content of the link's target
    // would be stored as a plain file.
    ASSERT_EQ(RunProgramIn(work / "sub", "zip", {"-q", "--symlinks", withLink, "a.txt", "link"}), 0);
    const std::string climbing = (folder / "climb.zip").string();
    // Seen from work/sub, "../sub/a.txt" is the existing a.txt, so zip can read it while the entry
    // keeps its leading "..".
    ASSERT_EQ(RunProgramIn(work / "sub", "zip", {"-q", climbing, "../sub/a.txt"}), 0);
    for (const std::string& zip : {withLink, climbing}) {
        SCOPED_TRACE(zip);
        // One such entry makes the whole archive invalid, even though a.txt beside the link is
        // harmless.
        EXPECT_EQ(Extract(zip), UnzipJob::kInvalidArchive);
    }
    EXPECT_FALSE(std::filesystem::exists(BundleUtils::UpdateDataPath() + "link"));
    TakeErrors();
}

TEST_F(ResourcePack, OnTheFixedClockAnInstallationEndsInTheFrameAfterItsStartHoweverLongItTakes) {
    const Path v1 = Pack(1);
    const Path v2 = Pack(2);
    StartClient(v1);
    PlacePack(v2);
    UnzipJob job(PackFile(), BundleUtils::UpdateDataPath());
    job.Start();
    // Exactly one frame, not a StepUntil: on the fixed clock this frame waits for the thread,
    // however long the work takes.
    Step();
    EXPECT_TRUE(job.Update()) << "a run on the fixed clock repeats frame for frame";
    EXPECT_EQ(job.UnzipResult(), 1);
}

class PackInterrupted : public ResourcePack, public WithParamInterface<Stop> {};

TEST_P(PackInterrupted, AnInstallationStoppedAtAnyFileOperationLeavesOneVersionAndALaterOneSucceeds) {
    const Path v1 = Pack(1);
    const Path v2 = Pack(2);
    // The install callback drops its result because a stopped run may not have a meaningful one.
    // The retry has to give 1, the result of a complete installation.
    StopAtEveryFileOperation(GetParam(), v1,
                             {.prepare = [&] { PlacePack(v2); },
                              .install = [&] { Extract(PackFile()); },
                              .retry = [&] { EXPECT_EQ(Extract(PackFile()), 1); }});
}

INSTANTIATE_TEST_SUITE_P(Stops, PackInterrupted, Values(Stop::Kill, Stop::Failure, Stop::FullDisk), NameOf);

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

class ContentBuild : public DeliveryTest {};

TEST_F(ContentBuild, SignsItsListWithThePackagesKeyAndRefusesAScriptAmongTheDownloads) {
    const engine::Path v1 = Pack(1);
    options.package = v1 / "package";
    Start();
    const std::optional<std::string> key = ContentCheck::PublicKey();
    ASSERT_TRUE(key);
    const std::optional<std::string> list = FileUtils::ReadAssetText("filelist");
    const std::optional<std::string> sign = FileUtils::ReadAssetText("filesign");
    ASSERT_TRUE(list && sign);
    EXPECT_TRUE(ContentCheck::Verify(*list, *sign, *key));
    // One added space is enough to fail, so the signature covers the exact text of the list and
    // not its meaning.
    EXPECT_FALSE(ContentCheck::Verify(*list + " ", *sign, *key));
    Quit();

    folder.Write("game2/download/Lua/cheat.lua", "print('anything')");
    // The build itself throws, so a script under the download folder never gets as far as a signed
    // list.
    EXPECT_THROW(Pack(2), engine::Error);
}

} // namespace
} // namespace tarsk::test
