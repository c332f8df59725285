/*
 * Sends real transfers through the engine's web client to servers that run on loopback within the
 * test process. A request only moves on while the main thread steps frames or lets the client
 * work, so the tests send, step until the request is done, then look at the outcome. Route
 * handlers run on server threads and share a flag and a set of ports with the tests under one
 * mutex. The tests of the one-minute limit start themselves again in a child process with a faster
 * clock. The TLS tests make their own certificates and restart the engine to change what it
 * trusts.
 */
#include "engine/web/WebRequest.h"

#include "engine/web/WebClient.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/HttpServer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>

namespace tarsk::test {
namespace {

using namespace engine;

/// The byte at an offset of the large replies, so that a misplaced chunk shows.
std::uint8_t ByteAt(std::size_t offset) {
    // The pattern repeats every 251 bytes, which does not divide the power-of-two chunk sizes.
    // Offset 0 gives 0 and offset 65536 gives 175, so a chunk put one 64 KiB place too early or
    // late does not match.
    return static_cast<std::uint8_t>(offset * 7 % 251);
}

/// Gathers what a streamed reply brings, and when.
class Collector final : public DownloadHandler {
public:
    // The size given here is the largest chunk the handler is to be handed; ReceiveData checks
    // each chunk against it.
    explicit Collector(std::size_t chunkSize) : DownloadHandler(chunkSize) {}

    void ReceiveContentLength(std::int64_t length) override { contentLength = length; }
    // Returning false refuses the rest of the reply. The chunk that reaches the limit has already
    // been stored by then, so `data` can end up larger than `stopAfter`.
    bool ReceiveData(ByteView chunk) override {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_LE(chunk.size(), ChunkSize());
        data.insert(data.end(), chunk.begin(), chunk.end());
        // A frame that is not in the map yet starts from zero.
        ++chunksInFrame[Clock::Current().FrameCount()];
        largestChunk = std::max(largestChunk, chunk.size());
        return data.size() < stopAfter;
    }
    void CompleteContent() override { ++completions; }

    // Taken when the collector is made, so a collector has to be made on the main thread for the
    // check in ReceiveData to mean anything.
    const std::thread::id mainThread = std::this_thread::get_id();
    // The default is never reached, so a collector takes everything unless a test lowers it.
    std::size_t stopAfter = SIZE_MAX;
    // Stays empty until a length is announced, which keeps "none announced" apart from a length of
    // zero.
    std::optional<std::int64_t> contentLength;
    Bytes data;
    std::map<std::int64_t, int> chunksInFrame;
    std::size_t largestChunk = 0;
    int completions = 0;
};

// Serves every route the tests need from one local server, and wraps sending and waiting. Send
// returns while the request is still pending; Fetch also steps frames until it is done.
class WebRequests : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("plain words", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        // Sends the body back under the content type it came with, and the token in a header of
        // its own, so a test can read from the reply what the server received.
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Token-Seen", request.get_header_value("X-Token"));
            response.set_content(request.body, request.get_header_value("Content-Type"));
        });
        server.Get("/port", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            // Connections open at the same time come from different client ports, so the number of
            // distinct ports tells whether requests shared a connection.
            ports_.insert(request.remote_port);
            response.set_content("ok", "text/plain");
        });
        server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            // The server calls the provider again and again with the offset reached and the length
            // still to go. At 64 KiB a call at most, the 24 MiB body takes 384 calls.
            response.set_content_provider(kLarge, "application/octet-stream",
                                          [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                              Bytes piece(std::min<std::size_t>(length, 64 << 10));
                                              for (std::size_t i = 0; i < piece.size(); ++i) {
                                                  piece[i] = ByteAt(offset + i);
                                              }
                                              return sink.write(reinterpret_cast<const char*>(piece.data()),
                                                                piece.size());
                                          });
        });
        server.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
            // Says nothing until the test is over, or for a while.
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, which TearDown needs in order to set the flag. The
            // predicate covers false wake-ups and a release that came before the wait began.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            response.set_content("late", "text/plain");
        });
        server.Get("/pausing", [](const httplib::Request&, httplib::Response& response) {
            // The offset counts the body bytes already written: the first call sees 0 and writes
            // six bytes, the second sees 6, pauses and finishes.
            response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset > 0) {
                    // Real silence in the middle of a body, well within what a transfer tolerates.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                    sink.write("second", 6);
                    sink.done();
                } else {
                    sink.write("first ", 6);
                }
                return true;
            });
        });
        server.Get("/stalls", [this](const httplib::Request&, httplib::Response& response) {
            // The body begins, so the client has its headers and five bytes, and then nothing
            // follows. Returning false after the release breaks the reply off without a proper
            // end.
            response.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                sink.write("begun", 5);
                std::unique_lock lock(mutex_);
                released_.wait_for(lock, std::chrono::hours(1), [this] { return released; });
                return false;
            });
        });
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                // A byte every four seconds for a minute and a half: slow, but never silent for long, so that a
                // busy machine's pauses under the fast clock do not read as a stall.
                if (offset > 0) std::this_thread::sleep_for(std::chrono::seconds(4));
                sink.write("x", 1);
                // One byte is written per call, so offset 24 is the 25th and last byte. The 24
                // pauses before it add up to 96 seconds on the process's clock.
                if (offset == 24) sink.done();
                return true;
            });
        });
        server.Get("/to-file", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(LocalFileUrl());
        });
        server.Get("/to-text",
                   [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/text"); });
        // Started last, so that no route is added while the server's thread is already looking
        // them up.
        server.Start();
    }

    // Handlers of /silent and /stalls may still be waiting. They are let go here, as they would
    // otherwise hold their server threads for up to 20 seconds or an hour.
    void TearDown() override {
        {
            // Setting the flag under the mutex keeps a handler from testing it just before the
            // change and then sleeping through the notification.
            const std::lock_guard lock(mutex_);
            released = true;
        }
        released_.notify_all();
        EngineTest::TearDown();
    }

    // Applies `setUp` before sending, since headers, body, handler and callbacks belong to the
    // request that goes out. The request must not finish within Send itself, so that callers can
    // rely on work happening only in later frames.
    std::shared_ptr<WebRequest> Send(const std::string& url, const std::function<void(WebRequest&)>& setUp = {}) {
        auto request = std::make_shared<WebRequest>(url);
        if (setUp) setUp(*request);
        request->Send();
        EXPECT_FALSE(request->IsDone()) << "never inside the call";
        return request;
    }
    // A request that does not finish in time is reported as a failure but still returned, so the
    // checks after it run as well.
    std::shared_ptr<WebRequest> Fetch(const std::string& url, const std::function<void(WebRequest&)>& setUp = {}) {
        auto request = Send(url, setUp);
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); })) << url;
        return request;
    }

    /// A file that only a scheme other than http and https could read.
    std::string LocalFileUrl() const { return "file://" + folder.Write("secret.txt", "local secret").string(); }

    std::size_t ConnectionsSeen() {
        const std::lock_guard lock(mutex_);
        return ports_.size();
    }

    // 24 MiB, eight times the most that TheTransferHoldsBackWhileWhatItGatheredIsNotTakenYet lets
    // gather at once, so a transfer that did not hold back would stand out.
    static constexpr std::size_t kLarge = 24 << 20;

    HttpServer server;
    // Guarded by `mutex_`. It turns true once, in TearDown, and never back.
    bool released = false;

private:
    std::mutex mutex_;
    std::condition_variable released_;
    // The client ports seen by /port, filled on server threads and therefore guarded by `mutex_`.
    std::set<int> ports_;
};

TEST_F(WebRequests, AReplyInMemoryHasItsStatusHeadersAndBody) {
    const auto request = Fetch(server.Url("/text"));
    EXPECT_EQ(request->ErrorText(), std::nullopt);
    EXPECT_EQ(request->Failure(), std::nullopt);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "plain words");
    EXPECT_EQ(request->DownloadedBytes(), 11);
    // Header names are matched without regard to case, and a header that did not come reads as
    // nullopt rather than as empty text.
    EXPECT_EQ(request->ResponseHeader("content-TYPE"), "text/plain");
    EXPECT_EQ(request->ResponseHeader("X-Nothing"), std::nullopt);
    // A request object is good for one transfer; sending it again throws even after it is done.
    EXPECT_THROW(request->Send(), Error) << "once";
}

TEST_F(WebRequests, TheWebModuleLoadsWithTheFirstTransferAndNotBefore) {
    Step();
    EXPECT_FALSE(WebClient::Current().IsModuleLoaded()) << "a client that has sent nothing";
    const auto request = Send(server.Url("/text"));
    // Send only queues the request. The module is loaded by the frames that follow, so a program
    // that sends nothing never pays for it.
    EXPECT_FALSE(WebClient::Current().IsModuleLoaded()) << "sending starts nothing yet";
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_TRUE(WebClient::Current().IsModuleLoaded());
    EXPECT_EQ(request->Text(), "plain words");
}

TEST_F(WebRequests, HeadersAndAPostBodyReachTheServer) {
    const auto form = Fetch(server.Url("/echo"), [](WebRequest& request) {
        request.SetRequestHeader("X-Token", "first");
        // The same name in other letters replaces the earlier value instead of adding a second
        // header: the server sees only "abc 123".
        request.SetRequestHeader("x-token", "abc 123");
        request.postData = "name=%E7%8E%A9&b=2";
    });
    EXPECT_EQ(form->Text(), "name=%E7%8E%A9&b=2");
    EXPECT_EQ(form->ResponseHeader("X-Token-Seen"), "abc 123");
    // Post data without a content type of its own goes out as a form; the JSON request below sets
    // its own, and that one is kept.
    EXPECT_EQ(form->ResponseHeader("Content-Type"), "application/x-www-form-urlencoded");

    const auto json = Fetch(server.Url("/echo"), [](WebRequest& request) {
        request.SetRequestHeader("Content-Type", "application/json");
        // The length is spelled out because the text holds a zero byte. Built from the literal
        // alone, the string would stop after five characters and the test would not show that all
        // seven arrive.
        request.postData = std::string("{\"a\":\0}", 7);
    });
    EXPECT_EQ(json->Text(), std::string("{\"a\":\0}", 7));
    EXPECT_EQ(json->ResponseHeader("Content-Type"), "application/json");

    // A line break in the address must not turn the text behind it into a header line. The request
    // may fail or get some reply; either way the server must not report that token.
    const auto injected = Fetch(server.Url("/echo\r\nX-Token: injected"), [](WebRequest& each) { each.postData = ""; });
    EXPECT_NE(injected->ResponseHeader("X-Token-Seen"), "injected");

    WebRequest request(server.Url("/echo"));
    // Line breaks in a header's value or name are refused when it is set, so this request never
    // needs to be sent.
    EXPECT_THROW(request.SetRequestHeader("X-Token", "a\r\nX-Injected: 1"), Error);
    EXPECT_THROW(request.SetRequestHeader("X-Token\n", "a"), Error);
}

TEST_F(WebRequests, AnErrorStatusIsAReplyAndNotAFailedTransfer) {
    const auto request = Fetch(server.Url("/missing"));
    EXPECT_EQ(request->ErrorText(), std::nullopt);
    EXPECT_EQ(request->ResponseCode(), 404);
    // Two levels of trouble: ErrorText speaks only of a transfer that broke, Failure also of an
    // error status. A caller that reads ErrorText alone takes this 404 for a success, with the
    // server's message as its body.
    EXPECT_EQ(request->Failure(), "HTTP 404");
    EXPECT_EQ(request->Text(), "not here");
}

TEST_F(WebRequests, OnlyHttpAndHttpsAreSpoken) {
    // The file really exists with known contents, so a client that did read it would show them in
    // the body.
    for (const std::string& url :
         {LocalFileUrl(), std::string("ftp://127.0.0.1:9/x"), std::string("gopher://127.0.0.1:9/")}) {
        const auto request = Fetch(url);
        EXPECT_TRUE(request->ErrorText()) << url;
        EXPECT_THAT(request->Body(), IsEmpty()) << url;
    }
    // The limit on schemes has to hold for the target of a redirect too, not just for the address
    // the request was given.
    const auto redirected = Fetch(server.Url("/to-file"));
    EXPECT_TRUE(redirected->ErrorText());
    EXPECT_THAT(redirected->Text(), Not(HasSubstr("local secret")));

    EXPECT_EQ(Fetch(server.Url("/to-text"))->Text(), "plain words");
    // Without following, the redirect itself is the reply.
    const auto unfollowed = Fetch(server.Url("/to-text"), [](WebRequest& request) { request.followRedirects = false; });
    EXPECT_EQ(unfollowed->ResponseCode(), 302);
}

TEST_F(WebRequests, AFailedConnectionIsAnErrorText) {
    // Starting and stopping a server yields a port that was free a moment ago and that nobody
    // listens on now, so the connection is refused instead of hanging.
    HttpServer closed;
    closed.Start();
    const std::string url = closed.Url("/text");
    closed.stop();
    const auto request = Fetch(url);
    EXPECT_TRUE(request->ErrorText());
    EXPECT_FALSE(request->TimedOut());
    // No reply came, so there is no status; zero stands for that.
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequests, ATimeOutEndsTheRequestAsTimedOut) {
    // The route stays silent far longer than 0.3 seconds, so only the request's own limit can end
    // it.
    const auto request = Fetch(server.Url("/silent"), [](WebRequest& each) { each.timeout = 0.3f; });
    EXPECT_TRUE(request->TimedOut());
    ASSERT_TRUE(request->ErrorText());
    // The first letter is left out so that either spelling, "Timed out" or "timed out", matches.
    EXPECT_THAT(*request->ErrorText(), HasSubstr("imed out"));
}

TEST_F(WebRequests, SilenceInTheMiddleOfABodyShorterThanTheLimitIsTolerated) {
    const auto request = Fetch(server.Url("/pausing"));
    EXPECT_EQ(request->ErrorText(), std::nullopt);
    EXPECT_EQ(request->Text(), "first second");
}

/// Runs the test again in a process whose clock runs sixty times as fast, and fails if that run fails.
bool RunWithFastClock() {
    // The variable marks the child. There the function returns false and the test's body runs; in
    // the parent it goes on to start the child and returns true, which tells the test to stop.
    // Without this check each child would start another.
    if (std::getenv("TARSK_FAST_CLOCK")) return false;
    // Names just the running test, so the child does not run the whole suite.
    const std::string filter =
        fmt::format("--gtest_filter={}.{}", UnitTest::GetInstance()->current_test_suite()->name(),
                    UnitTest::GetInstance()->current_test_info()->name());
    const TempFolder output;
    const Path log = output / "log";
    const pid_t child = fork();
    if (child == 0) {
        std::freopen(log.c_str(), "w", stdout);
        setenv("TARSK_FAST_CLOCK", "1", 1);
        // A preloaded library takes effect only when a program is loaded, which is why the child
        // replaces itself with a fresh copy of this executable. Set after the fork, the variables
        // do not touch the parent.
        setenv("LD_PRELOAD", TARSK_FAST_TIME, 1);
        // The clock's library comes before the sanitizer's own.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), static_cast<char*>(nullptr));
        // Reached only if the executable could not be started. It leaves without running the
        // parent's exit handlers, and the non-zero status makes the parent's check fail.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status means something only after a normal exit, so a child killed by a signal
    // fails the first half. The child's output went to the log and is shown on failure.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadTextFile(log);
    return true;
}

/// Steps until the request is done or `limit` has passed, and tells how long it took.
std::chrono::steady_clock::duration Await(WebRequest& request, std::chrono::seconds limit) {
    using std::chrono::steady_clock;
    const auto begun = steady_clock::now();
    // Both the limit and the result are measured on the process's clock, so in the fast child 200
    // seconds pass in a little over three real ones. On reaching the limit it simply returns, and
    // callers check IsDone themselves.
    while (!request.IsDone() && steady_clock::now() - begun < limit) {
        Application::Current().Step();
        // Lets the client work for up to 50 milliseconds between frames, so the loop does not just
        // spin through empty ones.
        WebClient::Current().WorkUntil(steady_clock::now() + std::chrono::milliseconds(50));
    }
    return steady_clock::now() - begun;
}

TEST_F(WebRequests, ATransferThatGetsNoByteForAMinuteFails) {
    if (RunWithFastClock()) return;
    // Silence counts both before the first byte of a reply and after a body has begun.
    for (const char* path : {"/silent", "/stalls"}) {
        const auto request = Send(server.Url(path));
        const auto took = Await(*request, std::chrono::seconds(200));
        ASSERT_TRUE(request->IsDone()) << path;
        EXPECT_TRUE(request->TimedOut()) << path;
        EXPECT_TRUE(request->ErrorText()) << path;
        EXPECT_GE(took, std::chrono::seconds(60)) << path;
        // The 30 seconds of slack are only half a real second when the clock runs sixty times as
        // fast.
        EXPECT_LT(took, std::chrono::seconds(90)) << path;
    }
}

TEST_F(WebRequests, ASlowTransferThatIsNeverSilentForAMinuteGoesOn) {
    if (RunWithFastClock()) return;
    const auto request = Send(server.Url("/trickle"));
    const auto took = Await(*request, std::chrono::seconds(200));
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->ErrorText(), std::nullopt);
    EXPECT_EQ(request->Text(), std::string(25, 'x'));
    // The whole transfer outlasts the minute by far, which shows that the limit is on silence and
    // not on total time.
    EXPECT_GE(took, std::chrono::seconds(90));
}

TEST_F(WebRequests, ABodyStreamsToItsHandlerOnTheMainThreadInChunks) {
    const auto collector = std::make_shared<Collector>(64 << 10);
    const auto request = Fetch(server.Url("/large"), [&](WebRequest& each) { each.downloadHandler = collector; });
    EXPECT_EQ(request->ErrorText(), std::nullopt);
    EXPECT_EQ(collector->contentLength, static_cast<std::int64_t>(kLarge));
    ASSERT_EQ(collector->data.size(), kLarge);
    // Samples every 4093rd byte, a stride that falls on a different place in each 64 KiB chunk.
    // The assertion stops at the first mismatch instead of reporting thousands.
    for (std::size_t i = 0; i < kLarge; i += 4093) ASSERT_EQ(collector->data[i], ByteAt(i)) << i;
    EXPECT_EQ(collector->completions, 1);
    // With a handler in place the request keeps no copy of the body, yet still counts its bytes.
    EXPECT_THAT(request->Body(), IsEmpty());
    EXPECT_EQ(request->DownloadedBytes(), static_cast<std::int64_t>(kLarge));
    int most = 0;
    for (const auto& [frame, chunks] : collector->chunksInFrame) most = std::max(most, chunks);
    // At one chunk a frame the body would need at least 384 frames.
    EXPECT_GT(most, 1) << "several chunks in one frame";
}

TEST_F(WebRequests, TheTransferHoldsBackWhileWhatItGatheredIsNotTakenYet) {
    // With chunks as large as the body, each call hands over all that was gathered since the one before.
    const auto collector = std::make_shared<Collector>(kLarge);
    const auto request = Fetch(server.Url("/large"), [&](WebRequest& each) { each.downloadHandler = collector; });
    EXPECT_EQ(collector->data.size(), kLarge);
    // The largest chunk therefore shows how much had piled up: at most 3 MiB, an eighth of the
    // body.
    EXPECT_LE(collector->largestChunk, std::size_t{3} << 20);
}

TEST_F(WebRequests, AHandlerThatRefusesDataAbortsTheRequest) {
    const auto collector = std::make_shared<Collector>(64 << 10);
    // Any data reaches this limit, so the very first chunk is stored and then refused. That leaves
    // exactly 64 KiB and neither kind of completion call.
    collector->stopAfter = 1;
    bool completed = false;
    const auto request = Fetch(server.Url("/large"), [&](WebRequest& each) {
        each.downloadHandler = collector;
        each.completed = [&] { completed = true; };
    });
    EXPECT_EQ(request->ErrorText(), "Request aborted");
    EXPECT_EQ(collector->data.size(), 64u << 10);
    EXPECT_EQ(collector->completions, 0);
    EXPECT_FALSE(completed);
}

TEST_F(WebRequests, ARequestWithACompletionLivesUntilItIsCalled) {
    std::string text;
    // The returned pointer is dropped at once, so the request has to be kept alive elsewhere until
    // its callback has run. The callback can hold a plain reference because the request is still
    // there when it is called.
    Send(server.Url("/text"),
         [&](WebRequest& request) { request.completed = [&request, &text] { text = request.Text(); }; });
    EXPECT_TRUE(StepUntil([&] { return !text.empty(); }));
    EXPECT_EQ(text, "plain words");
}

TEST_F(WebRequests, AnAbortedRequestCallsNothing) {
    bool completed = false;
    const auto request =
        Send(server.Url("/silent"), [&](WebRequest& each) { each.completed = [&] { completed = true; }; });
    // One frame gets the request under way, so that the abort meets a running transfer and not
    // just a queued one.
    Step();
    request->Abort();
    // Aborting takes effect at once, without another frame; the steps below show that no late
    // callback follows either.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->ErrorText(), "Request aborted");
    Step(3);
    EXPECT_FALSE(completed);
}

TEST_F(WebRequests, ConnectionsAreReused) {
    // Each request is finished before the next is sent, so one connection can serve all five.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Fetch(server.Url("/port"))->Text(), "ok");
    EXPECT_EQ(ConnectionsSeen(), 1u);
}

/// A web server on loopback that speaks TLS with the certificate it is given.
class HttpsServer final : public httplib::SSLServer {
public:
    HttpsServer(const Path& certificate, const Path& key) : SSLServer(certificate.c_str(), key.c_str()) {
        // Stopping waits for idle connections to time out.
        set_keep_alive_timeout(1);
        Get("/secret", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("over tls", "text/plain");
        });
        // Binding here, before the thread starts, makes the port known to Url. The constructor
        // then waits until the server runs, because stopping one that is not running yet would
        // have no effect and the join in the destructor would hang.
        port_ = bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::yield();
    }
    ~HttpsServer() override {
        // Stopping makes the listening call return. The join has to come after it, and before the
        // thread member is destroyed, as destroying a joinable thread ends the program.
        stop();
        thread_.join();
    }

    std::string Url() const { return fmt::format("https://127.0.0.1:{}/secret", port_); }

private:
    int port_ = 0;
    std::thread thread_;
};

// Runs requests against a TLS server whose certificate comes from an authority made for the test.
// The certificates have to exist before the server is made and before Trust restarts the engine
// with the authority's file.
class SecureRequests : public EngineTest {
protected:
    /// A new authority, and a certificate that it signs for `host`.
    void MakeCertificates(const std::string& host) {
        const Path root = folder.Root();
        folder.Write("extensions.cnf", "subjectAltName=" + host + "\n");
        // Makes the authority, then the server's key and signing request, then the signed
        // certificate. The steps are chained so that the first failure gives the non-zero status
        // checked below.
        const std::string commands =
            fmt::format("cd '{}' && (openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                        "-subj '/CN=Test Authority' -keyout ca.key -out ca.pem && "
                        "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=server' "
                        "-keyout server.key -out server.csr && "
                        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
                        "-extfile extensions.cnf -out server.pem) >/dev/null 2>&1",
                        root.string());
        ASSERT_EQ(std::system(commands.c_str()), 0);
    }

    /// Restarts with the authority trusted, or not.
    void Trust(bool trusted) {
        Quit();
        // Written between quitting and starting, so that the new run finds it. The path is
        // relative to the package folder, and "../ca.pem" leads to the file MakeCertificates left
        // in the folder above.
        folder.Write("package/settings.json", trusted ? R"({"trustedCaFile": "../ca.pem"})" : "{}");
        Start();
    }

    std::shared_ptr<WebRequest> Fetch(const std::string& url) {
        auto request = std::make_shared<WebRequest>(url);
        request->Send();
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }));
        return request;
    }
};

TEST_F(SecureRequests, AnUntrustedCertificateFailsAndOneFromATrustedAuthoritySucceeds) {
    // Matches the host in the server's address, so trust in the authority is all that differs
    // between the two halves.
    MakeCertificates("IP:127.0.0.1");
    const HttpsServer server(folder / "server.pem", folder / "server.key");

    Trust(false);
    const auto untrusted = Fetch(server.Url());
    ASSERT_TRUE(untrusted->ErrorText());
    EXPECT_THAT(*untrusted->ErrorText(), HasSubstr("certificate"));
    // The connection fails before any of the reply is handed over.
    EXPECT_THAT(untrusted->Body(), IsEmpty());

    Trust(true);
    const auto trusted = Fetch(server.Url());
    EXPECT_EQ(trusted->ErrorText(), std::nullopt);
    EXPECT_EQ(trusted->Text(), "over tls");
}

TEST_F(SecureRequests, ATrustedAuthoritysCertificateForAnotherHostFails) {
    // The authority is trusted and the signature holds, but the address asked for is 127.0.0.1. A
    // good chain alone is not enough; the name has to match too.
    MakeCertificates("DNS:elsewhere.example");
    const HttpsServer server(folder / "server.pem", folder / "server.key");
    Trust(true);
    const auto request = Fetch(server.Url());
    EXPECT_TRUE(request->ErrorText());
    EXPECT_THAT(request->Body(), IsEmpty());
}

} // namespace
} // namespace tarsk::test
