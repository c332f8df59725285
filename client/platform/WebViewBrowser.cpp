/*
 * Opening a page loads the template, makes a view from it, attaches the two handlers and starts
 * the load. From then on the handlers act on the view they are given and keep no state. A failure
 * on the way ends in the one catch block, which undoes what was done so far before it turns to the
 * system browser.
 */
#include "client/platform/WebViewBrowser.h"

#include "client/account/store/BrowserForTessel.h"
#include "client/content/ResManager.h"
#include "client/core/GameConfig.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"
#include "client/platform/WebViewWatchDog.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/device/Activity.h"
#include "engine/device/WebView.h"
#include "engine/scene/Template.h"

namespace tarsk {

namespace {

void OnLoadComplete(engine::WebView* view, bool success, const std::string& error) {
    if (!view) return;
    if (success) {
        view->Show(false, 0, 0.4f);
        return;
    }
    engine::Log::Info("Something wrong in webview loading: {}", error);
    // A hidden view would keep the game's input off for good.
    view->Owner().Destroy();
}

void OnMessage(engine::WebView* view, const engine::WebView::Message& message) {
    if (!view) return;
    if (message.path == "close") view->Owner().Destroy();
    SDKManager* manager = ioo::sdkManager();
    if (manager && manager->OnReceivedMessage) manager->OnReceivedMessage(&view->Owner(), message.rawMessage);
}

} // namespace

void WebViewBrowser::OpenURL(const std::string& url) {
    SceneObject* made = nullptr;
    // The load's reference is this call's until the view's watchdog takes it over.
    bool holding = false;
    try {
        ResManager* resources = ioo::resManager();
        if (!resources) throw Error("there is no resource manager");
        auto* prototype = dynamic_cast<engine::Template*>(resources->LoadAsset(kTemplate));
        // Set before the type check, so that an asset of the wrong kind is given back as well. If
        // the load itself throws, nothing is owed.
        holding = true;
        if (!prototype) throw Error("{} is no scene object template", kTemplate);
        made = &prototype->Instantiate();
        auto* watchDog = made->GetComponent<WebViewWatchDog>();
        if (!watchDog) throw Error("{} has no watchdog", kTemplate);
        watchDog->SetTemplate(std::string(kTemplate));
        // The watchdog now unloads the template in its `OnDestroy`; a second unload from the catch
        // block would release it twice.
        holding = false;
        auto* view = made->GetComponent<engine::WebView>();
        if (!view) throw Error("{} has no web view", kTemplate);
        view->url = url;
        // Both handlers are attached before `Load`, so that no early answer is missed.
        view->onLoadComplete += &OnLoadComplete;
        view->onMessageReceived += &OnMessage;
        view->insetsForScreenOrientation = [](int) { return engine::Vector4(0); };
        view->SetHeaderField("Accept-Language", GameConfig::Current().m_AcceptLanguage);
        view->Load();
    } catch (const std::exception& failure) {
        // A missing web view, for example, arrives here with `holding` false: destroying the
        // object is then enough, as its watchdog returns the template.
        if (made) made->Destroy();
        if (ResManager* resources = ioo::resManager(); holding && resources) resources->UnLoadAsset(kTemplate);
        engine::Log::Error("Can not open webview {}", failure.what());
        BrowserForTessel().OpenURL(url);
    }
}

} // namespace tarsk
