/*
 * Works a download panel by taps at fixed screen positions and compares the label, the log, the
 * manager's state and the files on disk with what the server was asked for. The content is built
 * once for the suite, while each test boots its own client against its own server. The server's
 * thread and the test share the list of ranges and the open flag under one mutex. Setup has to
 * boot the client and open the panel before it points the download manager at the server.
 */
#include "client/account/service/OrvelHTTP.h"
#include "client/content/BundleUtils.h"
#include "client/content/download/DownloadManager.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Label.h"
#include "tests/client/ui/ScreenTest.h"
#include "tests/support/engine/HttpServer.h"

#include <condition_variable>

namespace tarsk::test {
namespace {

using engine::Path;

/// The sample's download tools, worked by a finger, against a server whose first reply of a file stalls after its
/// first bytes until the test lets it go.
class ToolsPanel : public ScreenTest {
protected:
    static constexpr std::string_view kFile = "common/audios/voice/greeting.wav";
    static constexpr std::size_t kFirst = 1000;

    static void SetUpTestSuite() {
        // An optional lets the folder be made and given up with the suite, not with the program's
        // static objects.
        packed_.emplace();
        Pack({SourceFolder() / "games/sample"}, packed_->Root());
    }
    static void TearDownTestSuite() { packed_.reset(); }

    void SetUp() override {
        served_ = engine::ToText(engine::ReadFile(packed_->Root() / "server/download" / kFile));
        // The pattern matches every path under /download/, and each is answered with the bytes of
        // kFile. When all files are fetched, only kFile therefore has its true content.
        http_.Get(R"(/download/(.*))", [this](const httplib::Request& request, httplib::Response& reply) {
            const std::lock_guard lock(mutex_);
            ranges_.push_back(request.get_header_value("Range"));
            // Counts requests for all files together, so just the very first request of a test
            // stalls.
            if (ranges_.size() > 1) {
                reply.set_content(served_, "audio/wav");
                return;
            }
            reply.set_content_provider(served_.size(), "audio/wav",
                                       [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                           sink.write(served_.data(), kFirst);
                                           // The handler's own lock is gone by the time the
                                           // provider runs, so taking the mutex here cannot block
                                           // on it. The wait releases it again, which keeps
                                           // Ranges() usable during the stall.
                                           std::unique_lock wait(mutex_);
                                           opened_.wait_for(wait, std::chrono::seconds(30), [this] { return open_; });
                                           // Ends the reply short of its announced length, so the
                                           // client is left with the first 1000 bytes.
                                           return false;
                                       });
        });
        http_.Start();
        Boot(packed_->Root() / "package");
        ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("MainUIPanel"); }));
        ASSERT_TRUE(StepUntil([] { return OrvelHTTP::Task() == 0; }));
        Scripts().DoString("Screens.ui():CreateLayer(Screens.tools, false)");
        ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("TestDownload"); }));
        Step(3);
        downloads = ioo::downloadManager();
        downloads->SetUpdateUri(http_.Url("/download"));
    }

    void TearDown() override {
        // Opening first lets a reply that still stalls end at once, before the client is taken
        // down.
        Open();
        ScreenTest::TearDown();
    }

    void Open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

    std::vector<std::string> Ranges() {
        const std::lock_guard lock(mutex_);
        return ranges_;
    }

    std::string Progress() const {
        const SceneObject* panel = engine::Scene::Current().Find("TestDownload");
        const SceneObject* label = panel ? panel->Child("obj1/lblProgress") : nullptr;
        // A missing panel or label gives a text that no expectation matches, so the test fails
        // with a readable message instead of using a null pointer.
        return label ? label->GetComponent<toolkit::Label>()->Text() : "(no label)";
    }

    int Count(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(
            Logged(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    const std::string& Served() const { return served_; }
    Path Target() const { return Path(BundleUtils::DownloadDataPath()) / kFile; }

    // Where the template puts the first row's buttons, the check row's and the one that fetches everything.
    void TapDown() { TapAt(-210, 310); }
    void TapStop() { TapAt(0, 310); }
    void TapDelete() { TapAt(210, 310); }
    void TapCheck() { TapAt(235, -420); }
    void TapAll() { TapAt(-150, -540); }

    DownloadManager* downloads = nullptr;

private:
    static inline std::optional<TempFolder> packed_;
    std::string served_;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    std::vector<std::string> ranges_;
    // Declared last and so destroyed first, while the mutex, the condition and the bytes that its
    // handlers use still exist.
    HttpServer http_;
};

TEST_F(ToolsPanel, ItsButtonsDownloadStopResumeCheckAndDeleteAFile) {
    const std::string file(kFile);
    const std::string size = fmt::format("{}", Served().size());
    EXPECT_EQ(Progress(), "0.00%");

    TapDown();
    ASSERT_TRUE(StepUntil([&] { return downloads->GetDownloadedSize(file) == kFirst; }));
    // A file of 4000 bytes, for example, would show 25.00% after the first 1000.
    EXPECT_EQ(Progress(), fmt::format("{:.2f}%", 100.0 * kFirst / std::stod(size)));
    TapStop();
    EXPECT_FALSE(downloads->IsDownloading(file));
    EXPECT_FALSE(downloads->IsWaiting(file));
    // Lets the stalled reply end after the stop. The frames that follow show that this end does
    // not put an unfinished file in place.
    Open();
    Step(3);
    EXPECT_FALSE(std::filesystem::exists(Target()));

    TapDown();
    ASSERT_TRUE(StepUntil([&] { return Count("Download Complete:" + file) == 1; }));
    EXPECT_EQ(Progress(), "100.00%");
    // Stopping kept the partial bytes: the second tap asks from 1000 onwards and not from 0.
    EXPECT_THAT(Ranges(), ElementsAre("bytes=0-", fmt::format("bytes={}-", kFirst)));
    EXPECT_TRUE(engine::ToText(engine::ReadFile(Target())) == Served())
        << "the file in place differs from the server's";
    TapCheck();
    EXPECT_EQ(Count(file + " exist:True"), 1);

    TapDelete();
    EXPECT_EQ(Progress(), "0.00%");
    EXPECT_FALSE(std::filesystem::exists(Target()));
    TapCheck();
    EXPECT_EQ(Count(file + " exist:False"), 1);

    // The last button fetches every file that the game lists for download, this one among them.
    TapAll();
    // The log still holds the first completion, so a count of 2 means that the deleted file was
    // fetched again.
    ASSERT_TRUE(StepUntil([&] { return Count("Download Complete:" + file) == 2; }));
    EXPECT_TRUE(downloads->Exist(file));
}

} // namespace
} // namespace tarsk::test
