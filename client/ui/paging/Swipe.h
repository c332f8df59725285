#pragma once

#include "client/core/Engine.h"

namespace tarsk {

/// Recognises a quick stroke of one finger, sampling its place every `interval` seconds, and tells the direction of
/// the last sample's movement when the finger lifts, if it was fast enough: to the components of its object that
/// take "OnSwipe", then to `onSwipe`.
class Swipe final : public Component {
public:
    enum class EDirection { Up, Down, Left, Right };
    using OnSwipeDelegate = Delegate<"Swipe.OnSwipeDelegate", void(EDirection direction)>;

    /// Screen pixels a second.
    float sensitive = 50;
    float interval = 0.05f;
    OnSwipeDelegate onSwipe;

    static void Describe(auto& type) {
        type.Class("Swipe", Extends<Component>);
        type.Field("sensitive", &Swipe::sensitive);
        type.Field("interval", &Swipe::interval);
        type.Field("onSwipe", &Swipe::onSwipe);
    }
    friend EnumType DescribeEnum(EDirection) {
        using enum EDirection;
        return {"Swipe.EDirection", {{"Up", Up}, {"Down", Down}, {"Left", Left}, {"Right", Right}}};
    }

private:
    void OnEnable() override;
    void Update() override;
    void CollectTouchPos();

    bool hasValidMove_ = false;
    bool hasPrevTouch_ = false;
    Vector2 lastPos_{0};
    Vector2 deltaPos_{0};
    float elapsedTime_ = 0;
};

} // namespace tarsk
