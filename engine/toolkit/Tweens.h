#pragma once

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Tweener.h"

namespace tarsk::toolkit {

/// What the tweens of one kind of value share: `from`, `to`, and a way to start one from code.
template <class Self, class Value>
class ValueTween : public Tweener {
public:
    /// Plays a tween of the object from its present value to `to`, adding the tween when there is none.
    static Self& Begin(engine::SceneObject& object, float duration, Value to) {
        Self& tween = object.GetOrAddComponent<Self>();
        tween.from = tween.Current();
        tween.to = to;
        tween.duration = duration;
        tween.style = Style::Once;
        tween.PlayForward();
        tween.ResetToBeginning();
        return tween;
    }

    Value from{};
    Value to{};

protected:
    void OnUpdate(float factor, bool /*isFinished*/) override {
        static_cast<Self&>(*this).Apply(engine::Lerp(from, to, factor));
    }
};

/// Moves its object, in its parent's coordinates.
class TweenPosition final : public ValueTween<TweenPosition, engine::Vector3> {
public:
    engine::Vector3 Current() const { return GetTransform().LocalPosition(); }
    void Apply(engine::Vector3 value) { GetTransform().SetLocalPosition(value); }

    static void Describe(auto& type) {
        type.Class("Toolkit.TweenPosition", engine::Extends<Tweener>);
        type.Field("from", &TweenPosition::from);
        type.Field("to", &TweenPosition::to);
        type.StaticMethod("Begin", &TweenPosition::Begin);
    }
};

class TweenScale final : public ValueTween<TweenScale, engine::Vector3> {
public:
    engine::Vector3 Current() const { return GetTransform().LocalScale(); }
    void Apply(engine::Vector3 value) { GetTransform().SetLocalScale(value); }

    static void Describe(auto& type) {
        type.Class("Toolkit.TweenScale", engine::Extends<Tweener>);
        type.Field("from", &TweenScale::from);
        type.Field("to", &TweenScale::to);
        type.StaticMethod("Begin", &TweenScale::Begin);
    }
};

/// Turns its object between two sets of Euler angles, in degrees.
class TweenRotation final : public ValueTween<TweenRotation, engine::Vector3> {
public:
    engine::Vector3 Current() const { return GetTransform().LocalEulerAngles(); }
    void Apply(engine::Vector3 value) { GetTransform().SetLocalEulerAngles(value); }

    static void Describe(auto& type) {
        type.Class("Toolkit.TweenRotation", engine::Extends<Tweener>);
        type.Field("from", &TweenRotation::from);
        type.Field("to", &TweenRotation::to);
        type.StaticMethod("Begin", &TweenRotation::Begin);
    }
};

/// Fades the widget on its object, or else its panel.
class TweenAlpha final : public ValueTween<TweenAlpha, float> {
public:
    float Current() const;
    void Apply(float value);

    static void Describe(auto& type) {
        type.Class("Toolkit.TweenAlpha", engine::Extends<Tweener>);
        type.Field("from", &TweenAlpha::from);
        type.Field("to", &TweenAlpha::to);
        type.StaticMethod("Begin", &TweenAlpha::Begin);
    }
};

/// Tints the widget on its object.
class TweenColor final : public ValueTween<TweenColor, engine::Color> {
public:
    engine::Color Current() const;
    void Apply(engine::Color value);

    static void Describe(auto& type) {
        type.Class("Toolkit.TweenColor", engine::Extends<Tweener>);
        type.Field("from", &TweenColor::from);
        type.Field("to", &TweenColor::to);
        type.StaticMethod("Begin", &TweenColor::Begin);
    }
};

} // namespace tarsk::toolkit
