/*
 * Runs the download manager against a local HTTP server that the tests can make slow or faulty,
 * and checks which events the caller hears, which ranges are asked for and what lies on disk. The
 * fixture packs and starts a client, makes one payload in memory, and gives helpers that serve it,
 * begin a download and record its events. A gate shared by the test's thread and the server's
 * threads holds replies at a known byte, so that a test can act in the middle of a transfer. A
 * test calls Serve before Begin, because Serve also gives the manager its address.
 */
#include "client/content/download/DownloadManager.h"
#include "client/core/ioo.h"
#include "tests/client/delivery/DeliveryTest.h"
#include "tests/support/engine/HttpServer.h"

#include <condition_variable>
#include <mutex>

namespace tarsk::test {
namespace {

using engine::Path;

/// Holds the first reply of each file after its first bytes, as a slow network does, until it is opened; then that
/// reply is cut. The server's threads wait a bounded time, so a failing test still ends.
class Gate {
public:
    // Must stay below the payload's size, since the provider reads this many bytes from its start:
    // 100000 of 600000 here.
    static constexpr std::size_t kFirstBytes = 100000;

    /// For `Downloads::Serve`: holds a reply from the start, lets any other through.
    auto Behaviour(const std::string& payload) {
        // The handler keeps its own copy of the payload but only a pointer to the gate, so the
        // gate must outlive the server. The fixture declares the server after the gate, which
        // destroys the server first.
        return [this, payload](const httplib::Request& request, httplib::Response& reply) {
            // Only a download that starts from nothing is held. A resumed one asks for, say,
            // "bytes=100000-", gets false here and is answered in full by the fixture's handler.
            if (request.get_header_value("Range") != "bytes=0-") return false;
            // The reply announces the payload's full length though far less is sent, so the client
            // sees a transfer cut short and not a small file.
            reply.set_content_provider(payload.size(), "a/b",
                                       [this, payload](std::size_t, std::size_t, httplib::DataSink& sink) {
                                           sink.write(payload.data(), kFirstBytes);
                                           std::unique_lock lock(mutex_);
                                           // The condition is tested before the wait, so a reply
                                           // that arrives after the gate was opened is cut without
                                           // any delay.
                                           opened_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
                                           // False tells httplib to give up the reply, which
                                           // leaves the promised bytes unsent.
                                           return false;
                                       });
            return true;
        };
    }

    void Open() {
        {
            // The flag changes under the lock, so a server thread cannot test it, miss the change
            // and then sleep through the notification.
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        // Wakes all waiters, because two downloads can be held at the same time.
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

/// On-demand files of the test's making, served by a server that can misbehave on purpose.
class Downloads : public DeliveryTest {
protected:
    static constexpr std::string_view kPath = "common/audios/big.ogg";

    // Starts the client with the boot object and the download manager alone, without the update
    // and bundle managers that StartClient adds.
    void SetUp() override {
        payload_.resize(600000);
        // The bytes run a, h, o, v, c and so on, and repeat after 26, as 7 and 26 share no factor.
        // The offsets where the tests resume (1000, 5000, 100000) are not multiples of 26, so data
        // joined at the wrong place differs from the payload.
        for (std::size_t i = 0; i < payload_.size(); ++i) payload_[i] = static_cast<char>('a' + (i * 7) % 26);
        options.package = Pack(1) / "package";
        Start();
        SceneObject& object = SceneObject::Create("GameManager");
        object.AddComponent<GameManager>();
        // A test that quits and starts again has to set this pointer to the new component.
        manager = &object.AddComponent<DownloadManager>();
        manager->Init();
    }

    /// The file with ranges answered as a good server answers them, unless `behave` says otherwise.
    void Serve(std::function<bool(const httplib::Request&, httplib::Response&)> behave = {}) {
        // Destroys the server of an earlier call before it makes the new one, so a test can call
        // this once for each of its cases.
        http_.emplace();
        // `behave` is captured by value, because requests come long after this call has returned.
        http_->Get(R"(/dl/(.*))", [this, behave](const httplib::Request& request, httplib::Response& reply) {
            {
                // Replies run on the server's threads, two at once when two files download.
                const std::lock_guard lock(seen_);
                ++requests_;
                ranges_.push_back(request.get_header_value("Range"));
            }
            // True means that `behave` has filled the reply. False, or no `behave` at all, falls
            // through to the whole payload.
            if (behave && behave(request, reply)) return;
            // httplib answers the range itself.
            reply.set_content(payload_, "application/octet-stream");
        });
        http_->Start();
        manager->SetUpdateUri(http_->Url("/dl"));
    }

    // What the callbacks of one download reported, in order. `done` turns true on an error or on
    // completion; a size report leaves it false, and so does a failed transfer that only makes the
    // download wait.
    struct Result {
        std::vector<std::string> events;
        bool done = false;
    };

    std::shared_ptr<Result> Begin(const std::string& path, int size) {
        // The callbacks share ownership of the result, so they can still write to it after the
        // test has dropped its own pointer.
        auto result = std::make_shared<Result>();
        manager->StartDownload(
            path, size,
            [result](const std::string&, int total) { result->events.push_back(fmt::format("size {}", total)); }, {},
            [result](const std::string&, int code, const std::string&) {
                result->events.push_back(fmt::format("error {}", code));
                result->done = true;
            },
            [result](const std::string&) {
                result->events.push_back("complete");
                result->done = true;
            });
        return result;
    }

    Path Target() const { return Path(BundleUtils::DownloadDataPath()) / kPath; }
    std::string OnDisk() const { return engine::ToText(engine::ReadFile(Target())); }
    // Appends to the file name itself, which gives "big.ogg.temp" beside the target. A download
    // resumes from a part under this name.
    void WritePartial(std::string_view bytes) const { engine::ReplaceFile(Path(Target()) += ".temp", bytes); }

    /// Moves the device onto `status` and lets the reachability watch see it.
    void Become(engine::Reachability status) {
        engine::Input::Current().reachability = status;
        StepSeconds(1.1);
    }

    // A test may end early with replies still held. Opening the gate first lets them finish now
    // and not after their 30 seconds.
    void TearDown() override {
        gate.Open();
        DeliveryTest::TearDown();
    }

    DownloadManager* manager = nullptr;
    std::string payload_;
    /// Opened before the server stops, so that none of its threads waits on it then.
    Gate gate;
    int Requests() {
        const std::lock_guard lock(seen_);
        return requests_;
    }
    /// The Range header of each request, in the order they came.
    std::vector<std::string> Ranges() {
        const std::lock_guard lock(seen_);
        return ranges_;
    }
    // Clears only the headers; the count that Requests returns goes on growing.
    void ForgetRanges() {
        const std::lock_guard lock(seen_);
        ranges_.clear();
    }

private:
    std::mutex seen_;
    int requests_ = 0;
    std::vector<std::string> ranges_;
    std::optional<HttpServer> http_;
};

TEST_F(Downloads, AFileComesWholeResumesFromThePartAndCountsOnlyOnceInPlace) {
    Serve();
    // The first 1000 bytes are real ones, so a correct resume asks for the rest alone, in the
    // single request "bytes=1000-".
    WritePartial(std::string_view(payload_).substr(0, 1000));
    const auto result = Begin(std::string(kPath), static_cast<int>(payload_.size()));
    // No frame has run yet. The part on disk must not make the file count as present.
    EXPECT_FALSE(manager->Exist(std::string(kPath)));
    ASSERT_TRUE(StepUntil([&] { return result->done; }));
    EXPECT_THAT(result->events, ElementsAre(fmt::format("size {}", payload_.size()), "complete"));
    EXPECT_THAT(Ranges(), ElementsAre("bytes=1000-"));
    EXPECT_TRUE(OnDisk() == payload_) << "the file in place differs from the server's";
    EXPECT_TRUE(manager->Exist(std::string(kPath)));
    EXPECT_EQ(BundleUtils::RealPath(std::string(kPath)), Target().string());

    // The list survives a restart, and a start of a whole file completes at once.
    Quit();
    Start();
    SceneObject& object = SceneObject::Create("GameManager");
    object.AddComponent<GameManager>();
    manager = &object.AddComponent<DownloadManager>();
    manager->Init();
    EXPECT_TRUE(manager->Exist(std::string(kPath)));
    const auto again = Begin(std::string(kPath), static_cast<int>(payload_.size()));
    // There is no stepping before this line: completion is reported before Begin returns, and
    // without a size event.
    EXPECT_THAT(again->events, ElementsAre("complete"));
}

TEST_F(Downloads, TheListHoldsAPartlyDownloadedFileInSevenDigitsAndAWholeOneAsOne) {
    Serve(gate.Behaviour(payload_));
    const Path list = Path(BundleUtils::DownloadDataPath()) / "downloadedfiles.txt";
    const Path partial = Path(Target()) += ".temp";
    auto result = Begin(std::string(kPath), static_cast<int>(payload_.size()));
    // For a missing file, file_size with an error code gives the largest value and does not throw,
    // so the wait simply goes on until the part appears.
    ASSERT_TRUE(StepUntil([&] {
        std::error_code missing;
        return std::filesystem::file_size(partial, missing) == Gate::kFirstBytes;
    }));
    // Clear writes the list, and it also ends the running download. Otherwise the second Begin
    // below would be refused as a duplicate with "error -1".
    manager->Clear();
    // 100000 of 600000 bytes.
    EXPECT_EQ(engine::ToText(engine::ReadFile(list)), "{\n\t\"common/audios/big.ogg\": 0.1666667\n}");

    gate.Open();
    result = Begin(std::string(kPath), static_cast<int>(payload_.size()));
    ASSERT_TRUE(StepUntil([&] { return result->done; }));
    EXPECT_THAT(result->events, Contains("complete"));
    // No Clear comes before this read, so the finished download has itself brought the list up to
    // date.
    EXPECT_EQ(engine::ToText(engine::ReadFile(list)), "{\n\t\"common/audios/big.ogg\": 1\n}");
}

TEST_F(Downloads, TheListIsWrittenOnlyWhenTheFileHoldsSomethingElse) {
    const Path list = Path(BundleUtils::DownloadDataPath()) / "downloadedfiles.txt";
    manager->Clear();
    ASSERT_EQ(engine::ReadTextFile(list), "{}");
    // A file that is replaced gets another inode, so an unchanged one shows that the second Clear
    // left the file alone, which its text could not show.
    const ino_t written = FileIdentity(list);
    manager->Clear();
    EXPECT_EQ(FileIdentity(list), written) << "the same list again";

    // Init must take an unreadable list as an empty one. The next Clear then finds text other than
    // "{}" and writes the list again.
    engine::ReplaceFile(list, "{ damaged");
    manager->Init();
    manager->Clear();
    EXPECT_EQ(engine::ReadTextFile(list), "{}");
}

// Whatever the server does wrong, no file that differs from the server's is ever put in place.
TEST_F(Downloads, AMisbehavingServerNeverLeavesABadFileInPlace) {
    // One kind of misbehaviour. `behave` follows the rule of Serve: true when it has answered,
    // false to let the payload through. A `partial` of 0 means that no part is written.
    struct Case {
        std::string name;
        std::function<bool(const httplib::Request&, httplib::Response&)> behave;
        /// The bytes on disk before the start.
        std::size_t partial;
    };
    const std::string whole = payload_;
    const std::vector<Case> cases = {
        {"the range is ignored",
         [whole](const httplib::Request& request, httplib::Response& reply) {
             // The server would cut the reply to the range after this handler; forgetting the range makes it a
             // server that ignores ranges, with the whole file and status 200.
             const_cast<httplib::Request&>(request).ranges.clear();
             // 5000 bytes are already on disk, so a client that appended this reply to them would
             // end up with 605000.
             reply.set_content(whole, "a/b");
             return true;
         },
         5000},
        {"an error page first",
         [count = std::make_shared<int>(0)](const httplib::Request&, httplib::Response& reply) {
             // The counter is shared by all copies of the handler. The first request sees 0 and
             // gets the error page, and later ones are served properly.
             if ((*count)++ > 0) return false;
             reply.status = 503;
             reply.set_content("<html>busy</html>", "text/html");
             return true;
         },
         0},
        {"a connection cut halfway",
         [count = std::make_shared<int>(0), whole](const httplib::Request&, httplib::Response& reply) {
             if ((*count)++ > 0) return false;
             reply.set_content_provider(whole.size(), "a/b",
                                        [whole](std::size_t, std::size_t, httplib::DataSink& sink) {
                                            sink.write(whole.data(), 100000);
                                            return false;
                                        });
             return true;
         },
         0},
        {"a range past the end of a part that is not whole",
         [](const httplib::Request& request, httplib::Response&) { return request.get_header_value("Range").empty(); },
         700000},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this the file of the case before would still be whole, and Begin would complete
        // at once without asking the server.
        manager->DeleteDownload(std::string(kPath));
        Step();
        std::string part(test.partial, 'x');
        // A part of 5000 holds the payload's true beginning. One of 700000 stays all "x": it is
        // longer than the file of 600000 and wrong in content, so nothing of it may survive.
        if (test.partial > 0 && test.partial < payload_.size()) part = payload_.substr(0, test.partial);
        if (test.partial > 0) WritePartial(part);
        ForgetRanges();
        Serve(test.behave);
        // A transfer that fails pauses the download; starting it again resumes from the part on disk.
        std::shared_ptr<Result> result;
        // A case with one bad reply needs a second attempt. The limit of four ends the loop when a
        // download never recovers.
        for (int attempt = 0; attempt < 4; ++attempt) {
            result = Begin(std::string(kPath), static_cast<int>(payload_.size()));
            ASSERT_TRUE(StepUntil([&] { return result->done || manager->IsWaiting(std::string(kPath)); }));
            if (result->done) break;
            EXPECT_FALSE(std::filesystem::exists(Target())) << "nothing is in place while it waits";
            // Ends the waiting download before the next Begin, since a second start of a path in
            // progress is a duplicate.
            manager->StopDownload(std::string(kPath));
        }
        ASSERT_TRUE(result->done);
        EXPECT_EQ(result->events.back(), "complete");
        EXPECT_TRUE(OnDisk() == payload_) << "the file in place differs from the server's";
        TakeErrors();
    }
}

TEST_F(Downloads, APathOutsideTheFolderIsRefused) {
    Serve();
    // The refusal comes from within Begin, before any frame, and the server never hears of the
    // path.
    const auto result = Begin("../../outside.bin", 10);
    EXPECT_THAT(result->events, ElementsAre("error -4"));
    EXPECT_EQ(Requests(), 0);
}

TEST_F(Downloads, ASecondStartOfTheSamePathIsADuplicateAndStopsTheFirst) {
    Serve();
    const auto first = Begin(std::string(kPath), static_cast<int>(payload_.size()));
    const auto second = Begin(std::string(kPath), static_cast<int>(payload_.size()));
    EXPECT_THAT(second->events, ElementsAre("error -1"));
    EXPECT_FALSE(manager->IsDownloading(std::string(kPath)));
    // Gives the stopped download time to report something. It must stay silent, with not even a
    // size event.
    StepSeconds(1);
    EXPECT_TRUE(first->events.empty());
}

TEST_F(Downloads, MobileDataPausesEveryRunningDownloadAndWifiResumesThemFromTheirParts) {
    const std::string other = "common/audios/other.ogg";
    Serve(gate.Behaviour(payload_));
    const auto first = Begin(std::string(kPath), static_cast<int>(payload_.size()));
    const auto second = Begin(other, static_cast<int>(payload_.size()));
    // Both parts must hold exactly 100000 bytes before the network changes, because the ranges
    // expected at the end depend on it.
    ASSERT_TRUE(StepUntil([&] {
        return manager->GetDownloadedSize(std::string(kPath)) == Gate::kFirstBytes &&
               manager->GetDownloadedSize(other) == Gate::kFirstBytes;
    }));

    Become(engine::Reachability::MobileData);
    for (const std::string& path : {std::string(kPath), other}) {
        EXPECT_TRUE(manager->IsWaiting(path)) << path;
        EXPECT_FALSE(manager->IsDownloading(path)) << path;
    }
    // The downloads already wait at this point, so it was the change of network that paused them
    // and not the cut replies.
    gate.Open();
    // Losing the network, or staying on mobile data, starts nothing.
    Become(engine::Reachability::None);
    StepSeconds(2);
    // These are the two first requests; a restart on either network would have added to them.
    EXPECT_EQ(Requests(), 2);
    EXPECT_TRUE(first->events.size() == 1 && second->events.size() == 1) << "a size each, and nothing more";

    Become(engine::Reachability::Wifi);
    ASSERT_TRUE(StepUntil([&] { return first->done && second->done; }));
    EXPECT_EQ(first->events.back(), "complete");
    EXPECT_EQ(second->events.back(), "complete");
    const std::string resumed = fmt::format("bytes={}-", Gate::kFirstBytes);
    // The two downloads may reach the server in either order, but the headers within each pair are
    // equal, so the expected list holds for both orders.
    EXPECT_THAT(Ranges(), ElementsAre("bytes=0-", "bytes=0-", resumed, resumed));
    EXPECT_TRUE(OnDisk() == payload_) << "the file in place differs from the server's";
    EXPECT_TRUE(engine::ToText(engine::ReadFile(Path(BundleUtils::DownloadDataPath()) / other)) == payload_);
    TakeErrors();
}

} // namespace
} // namespace tarsk::test
