#pragma once

#include "client/core/Callbacks.h"

namespace tarsk::toolkit {
class Tweener;
}

namespace tarsk {

/// A section that folds out when the toggle on its object is switched on, by playing the tweens of one group on
/// `tweenTarget` forward, and folds in when it is switched off. `ScrollViewGo` hides while the section folds and shows
/// once it has unfolded.
class UIToggleFolder final : public Component {
public:
    bool FoldedOrNot = false;
    Handle<SceneObject> tweenTarget;
    Handle<SceneObject> ScrollViewGo;
    int tweenGroup = 0;
    std::vector<Callback> onFinished;

    static void Describe(auto& type) {
        type.Class("UIToggleFolder", Extends<Component>);
        type.Field("FoldedOrNot", &UIToggleFolder::FoldedOrNot, ForTemplates);
        type.Field("tweenTarget", &UIToggleFolder::tweenTarget, ForTemplates);
        type.Field("ScrollViewGo", &UIToggleFolder::ScrollViewGo, ForTemplates);
        type.Field("tweenGroup", &UIToggleFolder::tweenGroup, ForTemplates);
    }

private:
    void OnEnable() override;
    void OnToggle();
    void Play(bool forward);
    void OnTweenFinished(int play);

    /// The finish step that a tween hears once, so that it can be taken off again.
    struct Pending {
        int play;
        Handle<toolkit::Tweener> tween;
        engine::Action step;
    };
    std::vector<Pending> pending_;
    int plays_ = 0;
    bool listening_ = false;
};

} // namespace tarsk
