#include "client/ui/UIManager.h"
#include "engine/device/desktop/DesktopActivity.h"
#include "tests/client/net/NetTest.h"
#include "tests/support/engine/HttpServer.h"

#include <chrono>
#include <thread>

namespace tarsk::test {
namespace {

/// Script requests over the managed route, unless a test asks for the native one.
class Http : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Run("import('GameConfig') GameConfig.androidNativeHttp = false");
    }

    void Request(int key, const std::string& path, const std::string& data = "") {
        Run(fmt::format("ioo.networkManager:HttpRequest({}, '{}', '{}')", key, server.Url(path), data));
    }

    /// What went through the activity for the scripts; the account screens make a request of their own as they start.
    static std::vector<engine::Values> ScriptRequests() {
        auto native = engine::DesktopActivity::Current().RequestsOf("httpRequest");
        std::erase_if(native, [](const auto& arguments) { return arguments[2].ToText().starts_with("orvelsdk"); });
        return native;
    }

    HttpServer server;
};

TEST_F(Http, AManagedRequestIsAFormPostWhoseURLDecodedReplyReachesTheScripts) {
    httplib::Request seen;
    server.Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
        seen = request;
        response.set_content("a+b%3Dc%u4E2D%E6%96%87%zz+", "text/plain");
    });
    server.Start();
    Request(9001, "/form");
    ASSERT_TRUE(StepUntilCalls(1));
    EXPECT_THAT(Calls(), ElementsAre("http 9001 a b=c\xE4\xB8\xAD\xE6\x96\x87%zz "));
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.get_header_value("Accept-Language"), "zh-CN");
    EXPECT_EQ(seen.get_header_value("Connection"), "close");

    Request(9002, "/form", "name=a%26b&x=1");
    ASSERT_TRUE(StepUntilCalls(2));
    EXPECT_EQ(seen.body, "name=a%26b&x=1");
}

TEST_F(Http, TheReplysCharsetDecidesHowItIsRead) {
    const struct {
        std::string path;
        std::string contentType;
        std::string body;
        std::string expected;
    } cases[] = {
        {"/gbk", "text/plain; charset=GBK", "\xD6\xD0", "\xE4\xB8\xAD"},
        {"/unknown", "text/plain; charset=no-such-set", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"/meta", "text/html", "<meta content=\"text/html; charset=ISO-8859-1\"> caf\xE9",
         "<meta content=\"text/html; charset=ISO-8859-1\"> caf\xC3\xA9"},
        {"/none", "text/plain", "plain \xC3\xA9", "plain \xC3\xA9"},
    };
    for (const auto& entry : cases) {
        server.Post(entry.path, [&entry](const httplib::Request&, httplib::Response& response) {
            response.set_content(entry.body, entry.contentType);
        });
    }
    server.Start();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Run("calls = {}");
        Request(9100 + static_cast<int>(i), cases[i].path);
        ASSERT_TRUE(StepUntilCalls(1));
        EXPECT_THAT(Calls(), ElementsAre(fmt::format("http {} {}", 9100 + i, cases[i].expected))) << cases[i].path;
    }
}

TEST_F(Http, FailuresAnswerMinusOneAndRedirectsAreNotFollowed) {
    server.Post("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("not here", "text/plain");
    });
    server.Post("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", "/missing");
        response.set_content("moved on", "text/plain");
    });
    server.Post("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        response.set_content("too late", "text/plain");
    });
    server.Start();
    Run("GameConfig.httpTimeout = 1");
    Request(9001, "/missing");
    Request(9002, "/moved");
    Request(9003, "/slow");
    Run("ioo.networkManager:HttpRequest(9004, 'file:///etc/hostname', '')");
    ASSERT_TRUE(StepUntilCalls(4));
    EXPECT_THAT(Calls(), UnorderedElementsAre("http 9001 -1", "http 9002 moved on", "http 9003 -1", "http 9004 -1"));
    EXPECT_THAT(Lines(), Contains(StartsWith("Net Exception! url:" + server.Url("/missing"))));
}

TEST_F(Http, SimultaneousRequestsEachGetTheirOwnReply) {
    for (const std::string path : {"/one", "/two", "/three"}) {
        server.Post(path, [path](const httplib::Request& request, httplib::Response& response) {
            response.set_content(path.substr(1) + ":" + request.body, "text/plain");
        });
    }
    server.Start();
    Request(9001, "/one", "1");
    Request(9002, "/two", "2");
    Request(9003, "/three", "3");
    ASSERT_TRUE(StepUntilCalls(3));
    EXPECT_THAT(Calls(), UnorderedElementsAre("http 9001 one:1", "http 9002 two:2", "http 9003 three:3"));
}

TEST_F(Http, AnUntrustedCertificateIsRefused) {
    const std::string commands = fmt::format(
        "cd '{}' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "
        "'/CN=127.0.0.1' -addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem >/dev/null 2>&1",
        folder.Root().string());
    ASSERT_EQ(std::system(commands.c_str()), 0);
    httplib::SSLServer secure((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    secure.set_keep_alive_timeout(1);
    secure.Post("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { secure.listen_after_bind(); });
    Run(fmt::format("ioo.networkManager:HttpRequest(9001, 'https://127.0.0.1:{}/', '')", port));
    const bool answered = StepUntilCalls(1);
    secure.stop();
    serving.join();
    ASSERT_TRUE(answered);
    EXPECT_THAT(Calls(), ElementsAre("http 9001 -1"));
}

TEST_F(Http, OnAndroidTheNativeSwitchSendsRequestsThroughTheActivity) {
    server.Post("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("managed", "text/plain");
    });
    server.Start();
    Run("GameConfig.androidNativeHttp = true");
    Request(9001, "/", "a=1");
    const auto native = ScriptRequests();
    ASSERT_EQ(native.size(), 1u);
    EXPECT_EQ(native[0][0].ToText(), server.Url("/"));
    EXPECT_EQ(native[0][1].ToText(), "a=1");
    EXPECT_EQ(native[0][2].ToText(), "9001");

    Run("GameConfig.androidNativeHttp = false");
    Request(9002, "/");
    ASSERT_TRUE(StepUntil([&] {
        const auto calls = Calls();
        return std::ranges::find(calls, "http 9002 managed") != calls.end();
    }));
    EXPECT_EQ(ScriptRequests().size(), 1u);
}

TEST_F(Http, TheLoadingPanelShowsWhileARequestRunsAndASocketEventHidesItToo) {
    server.Post(
        "/", [](const httplib::Request&, httplib::Response& response) { response.set_content("done", "text/plain"); });
    server.Start();
    const auto loading = [] { return ioo::uiManager()->MsgRoot()->Owner().Child("LoadingPanel")->IsActiveSelf(); };
    Request(9001, "/");
    EXPECT_TRUE(loading());
    ASSERT_TRUE(StepUntilCalls(1));
    EXPECT_FALSE(loading());

    ioo::uiManager()->ShowLoading(0);
    Run("NetworkManager.AddEvent(9002, 'http keeps it')");
    Step();
    EXPECT_TRUE(loading());
    Run("NetworkManager.AddEvent(7, 'a socket event hides it')");
    Step();
    EXPECT_FALSE(loading());
}

TEST_F(Http, QuittingWithARequestInFlightEndsPromptly) {
    server.Post("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content("late", "text/plain");
    });
    server.Start();
    Request(9001, "/slow");
    Step();
    Quit();
}

} // namespace
} // namespace tarsk::test
