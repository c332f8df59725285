#pragma once

#include "client/core/Engine.h"

namespace tarsk::toolkit {
class ScrollView;
}

namespace tarsk {

/// An item of a stage map's strip: it grows toward the middle of its panel and, given a `front` item, keeps `gap`
/// between its edge and that item's, so that a chain of items stays evenly spaced at every size.
class UIMapContent final : public Component {
public:
    /// Raises the pictures under `go` over the others of the strip.
    void CenterOn(SceneObject* go);
    /// Moves `trans` to `destination`; ignored while one of its moves runs.
    void TweenTo(Transform* trans, Vector3 destination, float duration);
    /// Heard from the toolkit, which sends drags here as well; the strip's own scroll view moves it.
    void OnDrag(Vector2 /*delta*/) {}
    bool IsPlaying() const { return isPlaying; }

    /// Whose coordinates measure the place; the nearest panel above when none.
    Handle<Transform> panel;
    Handle<Transform> front;
    float gap = 10;

    static void Describe(auto& type) {
        type.Class("UIMapContent", Extends<Component>);
        type.Field("panel", &UIMapContent::panel, ForTemplates);
        type.Field("front", &UIMapContent::front, ForTemplates);
        type.Field("gap", &UIMapContent::gap, ForTemplates);
    }

private:
    /// The scroll view of the first strip that started, which all items share.
    struct Shared : engine::Shared<Shared> {
        Handle<toolkit::ScrollView> scrollView;
    };

    void Start() override;
    void LateUpdate() override;
    toolkit::ScrollView* SharedScrollView() const;

    Vector3 CacheScale{1};
    bool isPlaying = false;
    bool isPlayed = false;
};

} // namespace tarsk
