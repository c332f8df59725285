#pragma once

#include "client/core/Engine.h"

namespace tarsk::engine {
class WebView;
} // namespace tarsk::engine

namespace tarsk {

/// Beside an in-app web view: while any such view exists, neither the canvases' event system nor the toolkit's event
/// camera takes input, and the game's screens lie still under the page. When the view closes by its own controls,
/// its cache is cleaned and its object goes. Input comes back when the last of several views has gone.
class WebViewWatchDog final : public Component {
public:
    void OnWebViewClose(engine::WebView* view);

    Handle<engine::WebView> mWebview;

    static void Describe(auto& type) {
        type.Class("WebViewWatchDog", Extends<Component>);
        type.Field("mWebview", &WebViewWatchDog::mWebview);
        type.Method("OnWebViewClose", &WebViewWatchDog::OnWebViewClose);
    }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace tarsk
