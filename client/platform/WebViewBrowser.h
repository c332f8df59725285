#pragma once

#include "client/account/store/IBrowser.h"

namespace tarsk {

/// Opens the account service's pages in an in-app web view over the game, made from the template
/// "Prefabs/WebViewObject.prefab": it sends the configured Accept-Language, shows the view once the page has loaded,
/// closes it on the page message "close" and hands every page message to the platform facade. Without a view it
/// falls back to the system browser, for http and https addresses only.
class WebViewBrowser final : public IBrowser {
public:
    static constexpr std::string_view kTemplate = "Prefabs/WebViewObject.prefab";

    void OpenURL(const std::string& url) override;

    static void Describe(auto& type) {
        type.Class("WebViewBrowser", Extends<IBrowser>);
        type.Constructor(Taking<>);
    }
};

} // namespace tarsk
