/*
 * Loads pages from a local HTTP server into a WebView and checks the title, text blocks and links
 * it makes of them. Results arrive through two events, which the fixture collects as texts and
 * messages. Open starts a load and steps the engine until the first result is in, so a test that
 * opens a second page has to clear the list of loads first.
 */
#include "engine/device/WebView.h"

#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/HttpServer.h"

namespace tarsk::test {
namespace {

using namespace engine;

class WebViews : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.Get("/page", [this](const httplib::Request& request, httplib::Response& response) {
            language = request.get_header_value("Accept-Language");
            ++fetches;
            // The page gathers what the reader must cope with: entities in the title and in an
            // address, style and script text that must not show, runs of spaces and line breaks,
            // both kinds of quotes, and relative links.
            response.set_content(R"(<html><head><title>Terms &amp; rules</title><style>p {color: red}</style></head>
                <body><h1>Our terms</h1><p>Play   fair,
                be kind.</p><script>var hidden = "<p>no</p>";</script>
                <a href="/other?x=1">Read more</a> <a href='tarsk://close?reason=done%20reading&amp;n=2'>Done</a>
                <a href="Close">relative</a></body></html>)",
                                 "text/html");
        });
        server.Get("/other", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<p>The other page</p>", "text/html");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server.Start();
        view = &SceneObject::Create("view").AddComponent<WebView>();
        // Success and failure are folded into one text, so a single comparison covers both the
        // outcome and the reason.
        view->onLoadComplete += [this](WebView*, bool success, const std::string& error) {
            loads.push_back(success ? "loaded" : "failed: " + error);
        };
        view->onMessageReceived += [this](WebView*, const WebView::Message& message) { messages.push_back(message); };
    }

    // With an old entry still in the list the wait would end at once, before the new page is
    // there. A failed assertion leaves just this helper, and the test goes on.
    void Open(const std::string& url) {
        view->url = url;
        view->Load();
        ASSERT_TRUE(StepUntil([&] { return !loads.empty(); }));
    }

    HttpServer server;
    WebView* view = nullptr;
    std::vector<std::string> loads;
    std::vector<WebView::Message> messages;
    std::string language;
    int fetches = 0;
};

TEST_F(WebViews, APageLoadsWithItsHeaderFieldsAndReadsAsTitleTextAndLinks) {
    view->SetHeaderField("Accept-Language", "ko");
    Open(server.Url("/page"));
    EXPECT_THAT(loads, ElementsAre("loaded"));
    EXPECT_EQ(language, "ko");
    EXPECT_EQ(view->Title(), "Terms & rules");
    std::vector<std::string> blocks;
    for (const WebView::Block& block : view->Blocks()) {
        // The kinds print as 0 for the heading, 1 for the paragraph and 2 for a link. Blocks
        // without an address end in a space, since the address is the last field.
        blocks.push_back(fmt::format("{} {} {}", static_cast<int>(block.kind), block.text, block.href));
    }
    EXPECT_THAT(blocks,
                ElementsAre("0 Our terms ", "1 Play fair, be kind. ", "2 Read more " + server.Url("/other?x=1"),
                            "2 Done tarsk://close?reason=done%20reading&n=2", "2 relative " + server.Url("/Close")));
    EXPECT_FALSE(view->IsShown()) << "it waits to be shown";
}

TEST_F(WebViews, ALinkOfTheApplicationsSchemeIsAMessageAndAWebLinkAnotherPage) {
    Open(server.Url("/page"));
    // Block 3 is the "Done" link, after the heading, the paragraph and "Read more". Its message is
    // there without a step.
    view->Navigate(view->Blocks()[3].href);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].scheme, "tarsk");
    EXPECT_EQ(messages[0].path, "close");
    // The entity in the page is resolved before the address is split, so n becomes an argument of
    // its own, and %20 turns into a space.
    EXPECT_THAT(messages[0].args, ElementsAre(Pair("n", "2"), Pair("reason", "done reading")));

    loads.clear();
    view->Navigate(view->Blocks()[2].href);
    ASSERT_TRUE(StepUntil([&] { return !loads.empty(); }));
    EXPECT_EQ(view->Blocks().front().text, "The other page");
    view->Navigate("file:///etc/passwd");
    view->Navigate("javascript:alert(1)");
    // A load reports its result in a later frame, so a few steps are given before the count is
    // found unchanged.
    Step(3);
    EXPECT_EQ(loads.size(), 1u) << "other schemes are neither followed nor messages";
}

TEST_F(WebViews, OnlyWebAddressesLoadAndAFailureIsReportedLater) {
    view->url = "file:///etc/passwd";
    view->Load();
    EXPECT_TRUE(loads.empty()) << "never inside the call";
    Step();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_THAT(loads[0], StartsWith("failed: only http and https"));

    loads.clear();
    Open(server.Url("/missing"));
    EXPECT_THAT(loads, ElementsAre("failed: HTTP 404"));
}

TEST_F(WebViews, CleaningTheCacheFetchesAPageAnew) {
    Open(server.Url("/page"));
    loads.clear();
    Open(server.Url("/page"));
    // The second load reported success without reaching the server, so it came from the cache.
    EXPECT_EQ(fetches, 1);
    view->CleanCache();
    loads.clear();
    Open(server.Url("/page"));
    EXPECT_EQ(fetches, 2);
}

} // namespace
} // namespace tarsk::test
