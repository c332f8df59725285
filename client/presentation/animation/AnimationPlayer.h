#pragma once

#include "client/core/Callbacks.h"
#include "engine/animation/Animator.h"
#include "engine/toolkit/Panel.h"

namespace tarsk {

/// A UI animation that ends once, by its own end or by a tap on `background` while `CanSkip`; `onFinished` then
/// hears 0. As it starts it lifts its panels `depthAdd` above the panel it lies in, keeping their spacing.
class AnimationPlayer final : public Component {
public:
    /// The animation's end; its animation event calls it, directly or through `AnimationPlayerEvent`.
    void OnAnimationEnd();
    bool GetCanSkip() const { return canSkip_; }
    void SetCanSkip(bool can) { canSkip_ = can; }

    Handle<toolkit::Panel> panel;
    int depthAdd = 20;
    Handle<engine::Animator> animator;
    Handle<SceneObject> background;
    std::vector<std::string> nextAnims;
    CallbackInt onFinished;
    bool isPlaying = true;

    static void Describe(auto& type) {
        type.Class("AnimationPlayer", Extends<Component>);
        type.Field("panel", &AnimationPlayer::panel, ForBoth);
        type.Field("depthAdd", &AnimationPlayer::depthAdd, ForBoth);
        type.Field("animator", &AnimationPlayer::animator, ForBoth);
        type.Field("background", &AnimationPlayer::background, ForBoth);
        type.Field("nextAnims", &AnimationPlayer::nextAnims, ForBoth);
        type.Property("CanSkip", &AnimationPlayer::GetCanSkip, &AnimationPlayer::SetCanSkip, ForBoth);
        type.Field("onFinished", &AnimationPlayer::onFinished, ForBoth);
        type.Method("OnAnimationEnd", &AnimationPlayer::OnAnimationEnd, ForBoth);
    }

private:
    void Start() override;
    void Skip();
    void Finish();

    bool canSkip_ = false;
};

/// Hands an animation event on the object to an `AnimationPlayer` elsewhere.
class AnimationPlayerEvent final : public Component {
public:
    void OnAnimationEnd();

    Handle<AnimationPlayer> player;

    static void Describe(auto& type) {
        type.Class("AnimationPlayerEvent", Extends<Component>, ForTemplates);
        type.Field("player", &AnimationPlayerEvent::player);
        type.Method("OnAnimationEnd", &AnimationPlayerEvent::OnAnimationEnd, ForTemplates);
    }
};

/// Returns the object's tween to its beginning whenever the object is disabled, so that it plays afresh next time.
class AnimationReseter final : public Component {
public:
    static void Describe(auto& type) { type.Class("AnimationReseter", Extends<Component>, ForTemplates); }

private:
    void OnDisable() override;
};

} // namespace tarsk
