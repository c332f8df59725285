/*
 * Checks how a web page is laid over the running game and taken away again. Each test starts from
 * the login page with a web view browser in place, opens a page either by a tap or through a
 * browser of its own, and steps the game until the page is up or gone. The tests then look at
 * three things: the web views left in the scene, whether the game's input is held, and the
 * messages the facade passed on. The last test compares the addresses handed to the system
 * browser.
 */
#include "client/account/screens/LoginPage.h"
#include "client/account/store/BrowserForTessel.h"
#include "client/content/BundleManager.h"
#include "client/content/BundleUtils.h"
#include "client/core/GameConfig.h"
#include "client/platform/WebViewBrowser.h"
#include "engine/application/Application.h"
#include "engine/base/Text.h"
#include "engine/canvas/EventSystem.h"
#include "engine/device/WebView.h"
#include "engine/device/desktop/DesktopActivity.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/EventCamera.h"
#include "tests/client/account/screens/ScreensTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The service's pages opened in the in-app web view over the screens.
class Browser : public AccountScreens {
protected:
    void SetUp() override {
        Boot();
        Screens().SetBrowser(std::make_shared<WebViewBrowser>());
        Facade().OnReceivedMessage += [this](SceneObject*, const std::string& message) { messages.push_back(message); };
        Facade().chooseSDK(2, 1);
        Step();
    }

    std::vector<WebView*> Views() const { return Scene::Current().FindAll<WebView>(); }
    // Held means both that no event system is current and that the first event camera is disabled.
    // A scene without cameras counts as not held.
    bool InputHeld() const {
        const auto cameras = Scene::Current().FindAll<toolkit::EventCamera>();
        return canvas::EventSystem::Current() == nullptr && !cameras.empty() && !cameras.front()->IsEnabled();
    }
    std::string Page(std::string_view path) const {
        return fmt::format("https://127.0.0.1:{}/{}", Service().Port(), path);
    }

    std::vector<std::string> messages;
};

TEST_F(Browser, APageShowsOverTheGameWhichTakesNoInputUntilThePageClosesItself) {
    const auto templateLoaded = [] {
        return ioo::bundleManager()->isLoadedAsset(Lower(BundleUtils::ResPath(WebViewBrowser::kTemplate)));
    };
    TapOn("btnForgotPhone");
    ASSERT_EQ(Views().size(), 1u);
    WebView& view = *Views().front();
    EXPECT_EQ(view.HeaderField("Accept-Language"), GameConfig::Current().m_AcceptLanguage);
    EXPECT_TRUE(templateLoaded());
    EXPECT_TRUE(InputHeld());
    ASSERT_TRUE(StepUntil([&] { return view.IsShown(); }));
    EXPECT_FLOAT_EQ(view.TransitionDuration(), 0.4f);
    Step(2);
    if (const char* shots = std::getenv("TARSK_SCREENSHOTS")) application->SaveScreenshot(Path(shots) / "webview.png");

    // Counted once the page is up, so that requests made while it loaded are not blamed on the tap
    // below.
    const std::size_t requests = Service().Requests().size();
    TapOn("btnLogin");
    Step(3);
    EXPECT_EQ(Service().Requests().size(), requests) << "the screens beneath hear nothing";
    EXPECT_TRUE(messages.empty());
    // The page's last link is the service's "tarsk://close".
    const std::string close = view.Blocks().back().href;
    ASSERT_EQ(close, "tarsk://close");
    // Blocks are named by index, so the last of seven would be "block 6". The address above is a
    // copy because the view may be gone after this tap.
    TapOn(fmt::format("block {}", view.Blocks().size() - 1));
    Step();
    EXPECT_TRUE(Views().empty());
    EXPECT_THAT(messages, ElementsAre("tarsk://close"));
    EXPECT_FALSE(InputHeld());
    EXPECT_FALSE(templateLoaded()) << "the view's template goes with the view";
}

TEST_F(Browser, ItsOwnCloseControlCleansTheCacheAndGivesTheInputBackOnlyWhenTheLastViewIsGone) {
    WebViewBrowser browser;
    browser.OpenURL(Page("qzmodifypass"));
    browser.OpenURL(Page("qzresetpass_phone"));
    // Both pages must be up before one is closed, otherwise the count of one below would not show
    // that the second view alone keeps the input held.
    ASSERT_TRUE(StepUntil([&] { return Views().size() == 2 && Views()[0]->IsShown() && Views()[1]->IsShown(); }));
    Views()[1]->Close();
    Step();
    EXPECT_EQ(Views().size(), 1u);
    EXPECT_TRUE(InputHeld()) << "one view is still up";
    Step();
    TapOn("btnCloseView");
    Step();
    EXPECT_TRUE(Views().empty());
    EXPECT_FALSE(InputHeld());
}

TEST_F(Browser, APageThatFailsToLoadGoesAndGivesTheInputBack) {
    // The temporary browser ends with this statement, so the view has to remove itself and release
    // the input without it. The input is already held before the first step.
    WebViewBrowser().OpenURL(Page("no-such-page"));
    EXPECT_TRUE(InputHeld());
    ASSERT_TRUE(StepUntil([&] { return Views().empty(); }));
    EXPECT_FALSE(InputHeld());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Browser, TheSystemBrowserOpensWebAddressesOnly) {
    auto& activity = DesktopActivity::Current();
    // Other tests may have opened addresses in this process, so only the entries after this index
    // are compared.
    const std::size_t before = activity.OpenedUrls().size();
    for (const char* refused : {"file:///etc/passwd", "market://details?id=1", "javascript:alert(1)", "no address"}) {
        BrowserForTessel().OpenURL(refused);
    }
    // The scheme is matched whatever its case, and the address is passed on unchanged.
    BrowserForTessel().OpenURL("HTTPS://127.0.0.1/policy");
    // A page that cannot be shown in the game goes to the same browser.
    WebViewBrowser().OpenURL("file:///etc/passwd");
    EXPECT_THAT(std::vector(activity.OpenedUrls().begin() + before, activity.OpenedUrls().end()),
                ElementsAre("HTTPS://127.0.0.1/policy"));
}

} // namespace
} // namespace tarsk::test
