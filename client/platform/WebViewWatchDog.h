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
    /// The resource path of the template that the view was made from: it is given back when the view's object goes.
    void SetTemplate(std::string path) { madeFrom_ = std::move(path); }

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
    void OnDestroy() override;

    std::string madeFrom_;
};

} // namespace tarsk
