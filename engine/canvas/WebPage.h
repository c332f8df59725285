#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::engine {
class WebView;
} // namespace tarsk::engine

namespace tarsk::canvas {

class PushButton;
class Text;

/// Draws the page of the web view on its object, top to bottom below `content`: headings and text as copies of
/// `textTemplate`, links as copies of `linkTemplate`. `page` shows only while the view is shown. A web view is the
/// device's own, and so is its input: the page takes fingers itself, whether the canvases' event system listens or
/// not, and a tap on `closeButton` closes the view.
class WebPage final : public engine::Component {
public:
    engine::Handle<engine::SceneObject> page;
    engine::Handle<Text> title;
    engine::Handle<engine::SceneObject> content;
    engine::Handle<Text> textTemplate;
    engine::Handle<PushButton> linkTemplate;
    engine::Handle<PushButton> closeButton;
    /// Design pixels between blocks.
    float spacing = 18;

    static void Describe(auto& type) {
        type.Class("Engine.WebPage", engine::Extends<engine::Component>);
        type.Field("page", &WebPage::page);
        type.Field("title", &WebPage::title);
        type.Field("content", &WebPage::content);
        type.Field("textTemplate", &WebPage::textTemplate);
        type.Field("linkTemplate", &WebPage::linkTemplate);
        type.Field("closeButton", &WebPage::closeButton);
        type.Field("spacing", &WebPage::spacing);
    }

private:
    void Start() override;
    void Update() override;
    void Rebuild(engine::WebView& view);

    int shownPage_ = 0;
    engine::Handle<PushButton> pressed_;
    std::vector<engine::Handle<engine::SceneObject>> blocks_;
};

} // namespace tarsk::canvas
