#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/EventDelegate.h"

namespace tarsk::toolkit {

/// The base of the tweens: a value that runs from `from` to `to` over `duration` seconds once enabled, after `delay`,
/// eased by `method`. A tween that plays once disables itself when it arrives and then calls `onFinished`; one that
/// loops or goes back and forth runs until it is stopped.
class Tweener : public engine::Component {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    /// The eased value of a linear factor from 0 to 1.
    static float Ease(Method method, float factor);

    /// Where it is between `from` (0) and `to` (1), before easing.
    float TweenFactor() const { return factor_; }
    void SetTweenFactor(float factor);
    bool IsForward() const { return forward_; }

    /// Play towards `to`, or back towards `from`, from where it is.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    /// Back to the start of the direction it plays in, the delay included.
    void ResetToBeginning();
    /// Plays the other way.
    void Toggle() { Play(!forward_); }
    /// Shows the value at a factor without playing.
    void Sample(float factor, bool isFinished);

    /// Plays every tween of the group on the object, and below it when asked, from its start; how a button plays the
    /// tweens of a panel as it opens. Gives how many it started.
    static int PlayGroup(engine::SceneObject& target, int group, bool forward, bool includeChildren);

    Method method = Method::Linear;
    Style style = Style::Once;
    float duration = 1;
    float delay = 0;
    /// Lets a caller play some of the tweens of an object and not others.
    int tweenGroup = 0;
    /// Real time, so that a paused game still animates its screens.
    bool ignoreTimeScale = true;
    EventDelegate::Callback onFinished;

    static void Describe(auto& type) {
        using engine::ForBoth;
        using engine::ForScripts;
        type.Class("Toolkit.Tweener", engine::Extends<engine::Component>);
        type.Field("method", &Tweener::method);
        type.Field("style", &Tweener::style);
        type.Field("duration", &Tweener::duration);
        type.Field("delay", &Tweener::delay);
        type.Field("tweenGroup", &Tweener::tweenGroup);
        type.Field("ignoreTimeScale", &Tweener::ignoreTimeScale);
        type.Field("onFinished", &Tweener::onFinished, ForBoth);
        type.Property("tweenFactor", &Tweener::TweenFactor, &Tweener::SetTweenFactor);
        type.Property("isForward", &Tweener::IsForward);
        type.Method("PlayForward", &Tweener::PlayForward, ForBoth);
        type.Method("PlayReverse", &Tweener::PlayReverse, ForBoth);
        type.Method("Play", &Tweener::Play);
        type.Method("ResetToBeginning", &Tweener::ResetToBeginning, ForBoth);
        type.Method("Toggle", &Tweener::Toggle, ForBoth);
        type.Method("Sample", &Tweener::Sample);
        type.StaticMethod("PlayGroup", &Tweener::PlayGroup);
    }
    friend engine::EnumType DescribeEnum(Method) {
        using enum Method;
        return {"Toolkit.Tweener.Method",
                {{"Linear", Linear},
                 {"EaseIn", EaseIn},
                 {"EaseOut", EaseOut},
                 {"EaseInOut", EaseInOut},
                 {"BounceIn", BounceIn},
                 {"BounceOut", BounceOut}}};
    }
    friend engine::EnumType DescribeEnum(Style) {
        using enum Style;
        return {"Toolkit.Tweener.Style", {{"Once", Once}, {"Loop", Loop}, {"PingPong", PingPong}}};
    }

protected:
    /// Sets the tweened value for an eased factor; 0 is `from` and 1 is `to`, and easing may overshoot.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    void Update() override;

private:
    /// Seconds of the delay still to wait.
    float waiting_ = 0;
    float factor_ = 0;
    bool forward_ = true;
    bool started_ = false;
};

} // namespace tarsk::toolkit
