/*
 * Follows the WebView on the same object by polling it each frame: page is shown or hidden with
 * it, and a changed page number rebuilds the blocks. Touches are then tested here against the
 * close button and the link blocks. blocks_ lists the copies in page order, so that the next
 * Rebuild can destroy them.
 */
#include "engine/canvas/WebPage.h"

#include "engine/canvas/PushButton.h"
#include "engine/canvas/Text.h"
#include "engine/device/WebView.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::canvas {

using namespace engine;

void WebPage::Start() {
    if (textTemplate) textTemplate->Owner().SetActive(false);
    if (linkTemplate) linkTemplate->Owner().SetActive(false);
}

void WebPage::Update() {
    WebView* view = Owner().GetComponent<WebView>();
    if (!view) return;
    if (page && page->IsActiveSelf() != view->IsShown()) page->SetActive(view->IsShown());
    // Comes before the check for being shown, so a page that changes while hidden is built too.
    // shownPage_ starts at 0, so a view at page 0 builds nothing.
    if (view->PageNumber() != shownPage_) Rebuild(*view);
    if (!view->IsShown()) return;

    // Its own fingers: the first one that comes down and goes up on the same control.
    for (const Touch& touch : Input::Current().Touches()) {
        auto hit = [&]() -> PushButton* {
            // Asked first, so the close button wins over a link that lies beneath it.
            if (closeButton && closeButton->Contains(touch.position)) return closeButton.Get();
            for (const Handle<SceneObject>& block : blocks_) {
                auto* button = block ? block->GetComponent<PushButton>() : nullptr;
                if (button && button->Contains(touch.position)) return button;
            }
            return nullptr;
        };
        if (touch.phase == Touch::Phase::Began) {
            pressed_ = hit();
        } else if (touch.phase == Touch::Phase::Ended) {
            PushButton* released = hit();
            // pressed_ is a handle: if a rebuild destroyed the button between press and release,
            // it no longer matches and nothing is clicked.
            const bool clicked = released && released == pressed_.Get();
            pressed_ = nullptr;
            if (!clicked) continue;
            if (released == closeButton.Get()) {
                view->Close();
                return;
            }
            released->onClick();
            return;
        }
    }
}

void WebPage::Rebuild(WebView& view) {
    // Stored before anything can return, so a page without content is not tried again each frame.
    shownPage_ = view.PageNumber();
    for (const Handle<SceneObject>& block : blocks_) {
        if (block) block->Destroy();
    }
    blocks_.clear();
    if (title) title->SetText(view.Title());
    if (!content) return;
    float y = 0;
    // The link's closure outlives this call and perhaps the view, so it keeps a handle and its own
    // copy of href.
    const Handle<WebView> viewHandle = &view;
    for (const WebView::Block& block : view.Blocks()) {
        SceneObject* made = nullptr;
        Text* text = nullptr;
        // Without a link template, a link falls through to the text template and shows as plain
        // text.
        if (block.kind == WebView::Block::Kind::Link && linkTemplate) {
            made = &SceneObject::Instantiate(linkTemplate->Owner(), &content->GetTransform());
            // Start made the template inactive and its copy is still so, hence the search includes
            // inactive objects.
            text = made->GetComponentInChildren<Text>(Inactive::Include);
            made->GetComponent<PushButton>()->onClick = [viewHandle, href = block.href] {
                if (viewHandle) viewHandle->Navigate(href);
            };
        } else if (textTemplate) {
            made = &SceneObject::Instantiate(textTemplate->Owner(), &content->GetTransform());
            text = made->GetComponent<Text>();
            // Headings are a quarter larger than the template, 20 becoming 25; only the copy
            // changes.
            if (block.kind == WebView::Block::Kind::Heading) text->SetFontSize(text->FontSize() * 5 / 4);
        }
        if (!made) continue;
        made->SetName(fmt::format("block {}", blocks_.size()));
        made->SetActive(true);
        float height = 40;
        if (text) {
            text->SetText(block.text);
            height = std::max(height, text->CalculatePrintedSize().y);
            if (text->GetOverflow() == toolkit::Label::Overflow::ResizeHeight)
                text->SetHeight(static_cast<int>(height));
        }
        const Vector3 at = made->GetTransform().LocalPosition();
        // y is the block's top edge, while its position is its centre. Heights of 40 and 60 with a
        // spacing of 18 give centres at -20 and -88.
        made->GetTransform().SetLocalPosition({at.x, y - height / 2, at.z});
        y -= height + spacing;
        blocks_.emplace_back(made);
    }
}

} // namespace tarsk::canvas
