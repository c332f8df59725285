/*
 * Posts a tweet in two asynchronous steps: a Twitter login, then the client's compose screen,
 * whose three outcomes end in tips. The text, link and picture path wait in members between the
 * steps, and the compose step reads them from there. Callbacks that touch the provider first check
 * that it still lives.
 */
#include "client/platform/providers/Global_TwitterSDK.h"

#include "client/core/ComponentUtils.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/ioo.h"

namespace tarsk {
namespace {

using engine::TwitterClient;
using providers::Text;
using providers::Tip;

} // namespace

Global_TwitterSDK::Global_TwitterSDK() {
    TwitterClient::Current().AwakeInit();
    TwitterClient::Current().Init();
}

void Global_TwitterSDK::shareTwitter(const std::string& pUri, const std::string& pContent,
                                     const std::string& pImgPath) {
    m_Uri = pUri;
    m_Content = pContent;
    m_ImgPath = pImgPath;
    // The callbacks hold a raw this, so they test this watch before using it; once the provider is
    // destroyed the watch expires and the answer is dropped. The failure callback uses no member
    // and needs no check.
    const std::weak_ptr<bool> watch = lifetime_.Watch();
    TwitterClient::Current().LogIn(
        [watch, this](const TwitterClient::Session& session) {
            if (!watch.expired()) LoginCompleteWithCompose(session);
        },
        [](const std::string& message) { Tip(message); });
}

void Global_TwitterSDK::LoginCompleteWithCompose(const TwitterClient::Session& session) {
    // The file check takes the plain path, while the compose screen gets the same path as a file
    // URI.
    const std::string imageUri = "file:///" + m_ImgPath;
    if (!FileUtils::FileExists(m_ImgPath)) {
        // The tip waits, so that it does not cover the client's own screens as they close.
        if (ComponentUtils* utils = ioo::componentUtils()) {
            // Captures the text by value and not the provider, so the delayed tip is still valid
            // if the provider has gone by then.
            utils->DelayCall([imageUri] { Tip(Text("share_no_photo") + imageUri); }, 2.0f);
        }
        return;
    }
    const std::weak_ptr<bool> watch = lifetime_.Watch();
    TwitterClient::Current().Compose(
        session, imageUri, m_Content, {m_Uri},
        [watch, this](const std::string& text) {
            if (!watch.expired()) m_ComposeSuccess(text);
        },
        [watch, this](const std::string& error) {
            if (!watch.expired()) m_ComposeFailed(error);
        },
        [watch, this] {
            if (!watch.expired()) m_ComposeCancelled();
        });
}

void Global_TwitterSDK::m_ComposeSuccess(const std::string& text) {
    Debugger::Log("Twitter compose: {}", text);
    Tip(Text("share_twitter_success"));
}

void Global_TwitterSDK::m_ComposeFailed(const std::string& error) {
    Debugger::Log("Twitter compose failed: {}", error);
    Tip(Text("share_twitter_failed") + error);
}

void Global_TwitterSDK::m_ComposeCancelled() {
    Debugger::Log("Twitter compose cancelled");
    Tip(Text("share_twitter_cancelled"));
}

} // namespace tarsk
