#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>

namespace tarsk::engine {

class WebRequest;

/// An in-app web view laid over the game. It loads `url` with the header fields it was given, reports the load, shows
/// and hides itself, and turns a link of `messageScheme` ("tarsk://close?now=1") into a page message for the
/// application instead of following it. Its own close control calls `onClose`.
///
/// A desktop has no browser engine to lay over the game, so this one does what it can: it fetches the page, keeps its
/// title, text and links as blocks for a screen to draw, and follows http and https links itself. Main thread only.
class WebView final : public Component {
public:
    /// A link of the application's scheme, taken apart.
    struct Message {
        std::string rawMessage;
        std::string scheme;
        std::string path;
        std::map<std::string, std::string> args;

        static void Describe(auto& type) {
            type.Class("Engine.WebView.Message");
            type.Field("rawMessage", &Message::rawMessage, ForScripts);
            type.Field("scheme", &Message::scheme, ForScripts);
            type.Field("path", &Message::path, ForScripts);
            type.Field("args", &Message::args, ForScripts);
        }
    };

    /// A piece of the page as it reads from top to bottom.
    struct Block {
        enum class Kind { Heading, Text, Link };
        Kind kind = Kind::Text;
        std::string text;
        /// For a link: where it leads, made absolute.
        std::string href;
    };

    using LoadComplete =
        Delegate<"Engine.WebView.LoadComplete", void(WebView* view, bool success, const std::string& error)>;
    using MessageReceived = Delegate<"Engine.WebView.MessageReceived", void(WebView* view, const Message& message)>;
    using Closed = Delegate<"Engine.WebView.Closed", void(WebView* view)>;
    /// Top, left, bottom and right insets in pixels for a screen orientation (1 portrait, 3 landscape and so on).
    using InsetsFor = Delegate<"Engine.WebView.InsetsFor", Vector4(int orientation)>;

    WebView();
    ~WebView() override;

    /// Replaces a header field of every request that follows; an empty value removes it.
    void SetHeaderField(const std::string& name, const std::string& value);
    std::optional<std::string> HeaderField(const std::string& name) const;
    /// Fetches `url`; `onLoadComplete` follows in a later frame. Only http and https addresses load; any other fails.
    void Load();
    /// What a tap on a link does: a message for the application's scheme, a new page for http and https, nothing else.
    void Navigate(const std::string& href);

    /// Shows it, with a fade and a slide from an edge (0 for none) that take `duration` seconds.
    void Show(bool fade, int edge, float duration);
    void Hide();
    bool IsShown() const { return shown_; }
    float TransitionDuration() const { return transitionDuration_; }
    /// What the close control does: `onClose`, which is expected to end the view.
    void Close();
    /// Forgets the pages it has fetched.
    void CleanCache();
    /// The insets that a screen orientation gets: none unless `insetsForScreenOrientation` says otherwise.
    Vector4 Insets(int orientation) const;

    const std::string& Title() const { return title_; }
    const std::vector<Block>& Blocks() const { return blocks_; }
    /// Counts the pages shown, so that a screen knows when to draw anew.
    int PageNumber() const { return pageNumber_; }
    bool IsLoading() const { return request_ != nullptr; }

    /// Reads a page's title and its text and links in order. Links are made absolute against `base`.
    static void ReadPage(std::string_view html, const std::string& base, std::string& title,
                         std::vector<Block>& blocks);
    /// Takes "scheme://path?key=value&..." apart, decoding percent escapes in the arguments.
    static Message ParseMessage(const std::string& link);

    std::string url;
    std::string messageScheme = "tarsk";
    /// Seconds that a load may take.
    float timeout = 10;
    LoadComplete onLoadComplete;
    MessageReceived onMessageReceived;
    Closed onClose;
    InsetsFor insetsForScreenOrientation;

    static void Describe(auto& type) {
        type.Class("Engine.WebView", Extends<Component>);
        type.Field("url", &WebView::url);
        type.Field("messageScheme", &WebView::messageScheme);
        type.Field("timeout", &WebView::timeout);
        type.Field("onLoadComplete", &WebView::onLoadComplete, ForScripts);
        type.Field("onMessageReceived", &WebView::onMessageReceived, ForScripts);
        type.Field("onClose", &WebView::onClose, ForScripts);
        type.Field("insetsForScreenOrientation", &WebView::insetsForScreenOrientation, ForScripts);
        type.Property("isShown", &WebView::IsShown);
        type.Property("title", &WebView::Title);
        type.Method("SetHeaderField", &WebView::SetHeaderField);
        type.Method("GetHeaderField", &WebView::HeaderField);
        type.Method("Load", &WebView::Load);
        type.Method("Show", &WebView::Show);
        type.Method("Hide", &WebView::Hide);
        type.Method("Close", &WebView::Close);
        type.Method("CleanCache", &WebView::CleanCache);
    }

private:
    void OnDestroy() override;
    void Fetch(const std::string& address);
    void Finish(const std::string& address);
    void Fail(const std::string& error);

    std::map<std::string, std::string> headers_;
    std::map<std::string, std::string> cache_;
    std::shared_ptr<WebRequest> request_;
    std::string title_;
    std::vector<Block> blocks_;
    int pageNumber_ = 0;
    bool shown_ = false;
    float transitionDuration_ = 0;
};

} // namespace tarsk::engine
