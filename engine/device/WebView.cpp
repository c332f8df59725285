/*
 * Turns a web page into a title and a list of headings, texts and links that a screen can draw
 * without a browser engine. Load and Navigate lead to Fetch, which refuses the address, takes the
 * page from the cache, or sends a WebRequest that ends in Finish. A page that arrives fills title_
 * and blocks_ through ReadPage and raises pageNumber_ before onLoadComplete hears of it; a failure
 * leaves the old page standing. A new load aborts the request under way, so request_ holds one at
 * most. Links of the message scheme go through ParseMessage to onMessageReceived instead.
 */
#include "engine/device/WebView.h"

#include "engine/base/Dispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebRequest.h"

namespace tarsk::engine {

namespace {

bool IsWebAddress(std::string_view address) {
    const std::string lower = Lower(address.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

// Decodes in one pass and does not read its own output again, so "&amp;lt;" gives "&lt;" and not
// "<". An entity that the table lacks stays in the text as written.
std::string DecodeEntities(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"&amp;", "&"}, {"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
        {"&#39;", "'"}, {"&apos;", "'"}, {"&nbsp;", " "}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [name, value] : kNamed) {
                if (text.substr(i, name.size()) == name) {
                    out += value;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

/// Runs of white space become one blank, as a browser lays text out.
std::string Collapse(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            // White space before the first character is dropped here. At the end of the text it is
            // dropped too, because a pending blank is written only when another character follows.
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    // Entities are decoded after the blanks are collapsed, so the blanks that "&nbsp;" stands for
    // survive side by side.
    return DecodeEntities(out);
}

// Finds the name in a lowered copy but cuts the value from the tag itself, so the value keeps its
// case. Gives an empty text when the attribute is absent or has no value.
std::string Attribute(std::string_view tag, std::string_view name) {
    const std::string lower = Lower(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        std::size_t i = at + name.size();
        // The search goes on behind this hit, so a name without "=" after it cannot be found again
        // and again.
        at = i;
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ') ++i;
        if (i >= tag.size()) return {};
        const char quote = tag[i];
        if (quote == '"' || quote == '\'') {
            const std::size_t end = tag.find(quote, i + 1);
            // A value whose closing quote is missing runs to the end of the tag.
            return DecodeEntities(
                tag.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
        }
        const std::size_t end = tag.find_first_of(" >", i);
        return DecodeEntities(tag.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    }
    return {};
}

/// Resolves a link against the page's address: absolute, from the host's root, or beside the page.
std::string Absolute(const std::string& href, const std::string& base) {
    if (href.find("://") != std::string::npos || href.empty()) return href;
    const std::size_t scheme = base.find("://");
    if (scheme == std::string::npos) return href;
    const std::size_t hostEnd = base.find('/', scheme + 3);
    const std::string origin = base.substr(0, hostEnd);
    if (href.front() == '/') return origin + href;
    // The query goes first, since a slash inside it would otherwise be taken for the end of the
    // folder.
    const std::string withoutQuery = base.substr(0, base.find_first_of("?#"));
    const std::size_t slash = withoutQuery.rfind('/');
    // A last slash before scheme + 3 belongs to "://" itself, so the page has no path and the link
    // hangs from the root. Otherwise the page's file name gives way: "c.html" beside "/a/b.html"
    // becomes "/a/c.html".
    return (slash == std::string::npos || slash < scheme + 3 ? origin + "/" : withoutQuery.substr(0, slash + 1)) + href;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

WebView::WebView() = default;

WebView::~WebView() {
    if (request_) request_->Abort();
}

// Ends the load when the component is destroyed. The pointer is cleared as well, which leaves the
// destructor nothing to abort a second time.
void WebView::OnDestroy() {
    if (request_) request_->Abort();
    request_.reset();
}

// Fetch copies the fields into a request before sending it, so a change does not touch a load
// under way. A cached page is shown without a request, whatever the fields say now.
void WebView::SetHeaderField(const std::string& name, const std::string& value) {
    if (value.empty()) {
        headers_.erase(name);
    } else {
        headers_[name] = value;
    }
}

std::optional<std::string> WebView::HeaderField(const std::string& name) const {
    const auto found = headers_.find(name);
    return found == headers_.end() ? std::nullopt : std::optional(found->second);
}

void WebView::Load() {
    Fetch(url);
}

void WebView::Navigate(const std::string& href) {
    const std::string scheme = Lower(href.substr(0, href.find(':')));
    // The message scheme is tried before the web schemes and compared without regard to case. The
    // listener runs inside this call, unlike onLoadComplete.
    if (href.find("://") != std::string::npos && scheme == Lower(messageScheme)) {
        onMessageReceived(this, ParseMessage(href));
    } else if (IsWebAddress(href)) {
        // A later Load then fetches the page that was last navigated to, not the first one.
        url = href;
        Fetch(href);
    }
}

void WebView::Fetch(const std::string& address) {
    if (request_) request_->Abort();
    // The two ways below that send no request would otherwise leave IsLoading true for good.
    request_.reset();
    if (!IsWebAddress(address)) {
        // Never inside the call, as a real load would not be.
        Dispatcher::Current().Post(WhileAlive(
            this, [this, address] { Fail(fmt::format("only http and https addresses open, not \"{}\"", address)); }));
        return;
    }
    if (const auto cached = cache_.find(address); cached != cache_.end()) {
        // The task carries its own copy of the page, so CleanCache may run before it does.
        Dispatcher::Current().Post(WhileAlive(this, [this, address, html = cached->second] {
            ReadPage(html, address, title_, blocks_);
            ++pageNumber_;
            onLoadComplete(this, true, "");
        }));
        return;
    }
    auto request = std::make_shared<WebRequest>(address);
    for (const auto& [name, value] : headers_) request->SetRequestHeader(name, value);
    request->timeout = timeout;
    request->completed = WhileAlive(this, [this, address] { Finish(address); });
    // Kept before Send, because Finish takes an empty request_ to mean that the load was given up.
    request_ = request;
    request->Send();
}

void WebView::Finish(const std::string& address) {
    // Moving the pointer out makes IsLoading false before any listener runs, and a load that a
    // listener starts from there keeps its own request_.
    const std::shared_ptr<WebRequest> request = std::move(request_);
    if (!request) return;
    if (const auto failure = request->Failure()) {
        Fail(*failure);
        return;
    }
    const std::string html = request->Text();
    // Reached only without a failure, so an address that failed is requested again the next time.
    cache_[address] = html;
    ReadPage(html, address, title_, blocks_);
    ++pageNumber_;
    onLoadComplete(this, true, "");
}

void WebView::Fail(const std::string& error) {
    onLoadComplete(this, false, error);
}

void WebView::Show(bool /*fade*/, int /*edge*/, float duration) {
    // A drawn page has nothing to fade or slide on a desktop; the duration is kept for whoever draws it.
    transitionDuration_ = duration;
    shown_ = true;
}

void WebView::Hide() {
    shown_ = false;
}

// Leaves shown_ and the page alone; what becomes of the view is up to the listener.
void WebView::Close() {
    onClose(this);
}

void WebView::CleanCache() {
    cache_.clear();
}

Vector4 WebView::Insets(int orientation) const {
    return insetsForScreenOrientation ? insetsForScreenOrientation(orientation) : Vector4(0);
}

// Walks the markup once, gathering text until a tag that breaks the flow, and needs no well-formed
// page. Earlier contents of `title` and `blocks` are dropped first.
void WebView::ReadPage(std::string_view html, const std::string& base, std::string& title, std::vector<Block>& blocks) {
    title.clear();
    blocks.clear();
    std::string text;
    std::optional<Block> link;
    bool heading = false;
    bool inTitle = false;
    // Ends the current run of text and files it under the state in force. A run of nothing but
    // white space makes no block.
    auto flush = [&] {
        std::string collapsed = Collapse(text);
        text.clear();
        if (collapsed.empty()) return;
        if (inTitle) {
            title = std::move(collapsed);
        } else {
            blocks.push_back({heading ? Block::Kind::Heading : Block::Kind::Text, std::move(collapsed), {}});
        }
    };
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            const std::size_t next = html.find('<', i);
            text += html.substr(i, next - i);
            i = next == std::string_view::npos ? html.size() : next;
            continue;
        }
        const std::size_t end = html.find('>', i);
        // A tag that never closes ends the reading; the text gathered before it is still flushed
        // below.
        if (end == std::string_view::npos) break;
        const std::string_view tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        const bool closing = !tag.empty() && tag.front() == '/';
        std::string name =
            Lower(tag.substr(closing ? 1 : 0, tag.find_first_of(" />\t\n", closing ? 1 : 0) - (closing ? 1 : 0)));
        if (name == "script" || name == "style") {
            if (closing) continue;
            const std::string close = "</" + name;
            std::size_t skip = Lower(html.substr(i)).find(close);
            // Stops at the closing tag, which the next round reads and passes over. Without one,
            // the rest of the page counts as script or style.
            i = skip == std::string::npos ? html.size() : i + skip;
            continue;
        }
        if (name == "a") {
            if (!closing) {
                flush();
                link = Block{Block::Kind::Link, {}, Absolute(Attribute(tag, "href"), base)};
            } else if (link) {
                link->text = Collapse(text);
                text.clear();
                // A link around a picture has no text, so its address is shown to give the player
                // something to tap.
                if (link->text.empty()) link->text = link->href;
                blocks.push_back(std::move(*link));
                // Moving from the optional's content does not empty the optional, so it has to be
                // reset.
                link.reset();
            }
            continue;
        }
        // Breaks inside a link do not split it; its text gathers until the closing tag.
        if (link) continue;
        static constexpr std::string_view kBreaks[] = {"p",  "div",   "br", "li", "h1",      "h2",   "h3",   "h4",
                                                       "tr", "title", "ul", "ol", "section", "body", "table"};
        if (std::ranges::find(kBreaks, name) == std::end(kBreaks)) continue;
        // The text so far belongs to the state before this tag, so it is flushed before inTitle
        // and heading change. At "</title>" inTitle is still true and the text becomes the title.
        flush();
        if (name == "title") inTitle = !closing;
        if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '4') heading = !closing;
    }
    flush();
}

WebView::Message WebView::ParseMessage(const std::string& link) {
    Message message;
    message.rawMessage = link;
    const std::size_t colon = link.find("://");
    message.scheme = link.substr(0, colon);
    const std::string rest = colon == std::string::npos ? link : link.substr(colon + 3);
    const std::size_t query = rest.find('?');
    message.path = PercentDecode(rest.substr(0, query));
    while (!message.path.empty() && message.path.back() == '/') message.path.pop_back();
    if (query == std::string::npos) return message;
    // Pairs are split before they are decoded, so an escaped "&" or "=" stays inside its value. A
    // key without "=" gets an empty text, and of equal keys the last one wins.
    for (const std::string& pair : Split(rest.substr(query + 1), '&')) {
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        message.args[PercentDecode(pair.substr(0, equals))] =
            equals == std::string::npos ? std::string() : PercentDecode(pair.substr(equals + 1));
    }
    return message;
}

} // namespace tarsk::engine
