/*
 * Watchdogs share one record of the input they hold, and a count in it decides who acts: the first
 * to be enabled switches input off, the last to be disabled switches it on. Closing a view
 * destroys its object, and the template goes back with it.
 */
#include "client/platform/WebViewWatchDog.h"

#include "client/content/ResManager.h"
#include "client/core/ioo.h"
#include "engine/canvas/EventSystem.h"
#include "engine/device/WebView.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/EventCamera.h"

namespace tarsk {

namespace {

/// How many watchdogs hold the input, and what they switched off.
struct HeldInput : Shared<HeldInput> {
    int holders = 0;
    Handle<canvas::EventSystem> eventSystem;
    Handle<toolkit::EventCamera> eventCamera;
};

} // namespace

void WebViewWatchDog::Awake() {
    mWebview = Owner().GetComponent<engine::WebView>();
    if (mWebview) {
        mWebview->onClose = WhileAlive(this, [this](engine::WebView* view) { OnWebViewClose(view); });
    }
}

void WebViewWatchDog::OnWebViewClose(engine::WebView* view) {
    if (view) view->CleanCache();
    Owner().Destroy();
}

void WebViewWatchDog::OnEnable() {
    HeldInput& held = HeldInput::Current();
    // With two views the count goes 0, 1, 2, and only the first step switches anything off;
    // closing one leaves 1 and the input stays off.
    if (held.holders++ > 0) return;
    if (canvas::EventSystem* events = canvas::EventSystem::Current()) {
        held.eventSystem = events;
        events->SetEnabled(false);
    }
    const auto cameras = engine::Scene::Current().FindAll<toolkit::EventCamera>();
    for (toolkit::EventCamera* camera : cameras) {
        // A camera that was already off is passed over, or `OnDisable` would switch on what was
        // not switched off here.
        if (!camera->IsEnabled()) continue;
        held.eventCamera = camera;
        camera->SetEnabled(false);
        break;
    }
}

void WebViewWatchDog::OnDisable() {
    HeldInput* held = HeldInput::TryCurrent();
    if (!held || held->holders == 0) return;
    --held->holders;
    if (held->holders > 0) return;
    // Either handle may be empty, as no event system or enabled camera need have been found.
    if (held->eventSystem) held->eventSystem->SetEnabled(true);
    if (held->eventCamera) held->eventCamera->SetEnabled(true);
    held->eventSystem = nullptr;
    held->eventCamera = nullptr;
}

void WebViewWatchDog::OnDestroy() {
    // Without a path this watchdog never took over the template, and the opener still has to
    // return it.
    if (madeFrom_.empty()) return;
    if (ResManager* resources = ioo::resManager()) resources->UnLoadAsset(madeFrom_);
}

} // namespace tarsk
