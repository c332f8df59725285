#pragma once

#include "client/core/Engine.h"
#include "client/platform/providers/ProviderSupport.h"
#include "engine/device/TwitterClient.h"

namespace tarsk {

/// Posts a tweet with a picture, a text and a link for share type 2: a Twitter login, then the client's compose
/// screen. Outcomes are tips; the scripts hear nothing. It starts the Twitter client when it is made. The provider
/// adapter owns the one instance. Main thread only.
class Global_TwitterSDK final {
public:
    Global_TwitterSDK();

    /// A second share before the first has logged in replaces what the first will post.
    void shareTwitter(const std::string& pUri, const std::string& pContent, const std::string& pImgPath);
    void LoginCompleteWithCompose(const engine::TwitterClient::Session& session);

    std::string m_Uri;
    std::string m_Content;
    std::string m_ImgPath;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.Global_TwitterSDK");
        type.Method("shareTwitter", &Global_TwitterSDK::shareTwitter);
    }

private:
    void m_ComposeSuccess(const std::string& text);
    void m_ComposeFailed(const std::string& error);
    void m_ComposeCancelled();

    providers::Lifetime lifetime_;
};

} // namespace tarsk
