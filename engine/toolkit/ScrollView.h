#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/EventReceiver.h"
#include "engine/toolkit/Pivot.h"

#include <functional>

namespace tarsk::toolkit {

class Panel;

/// Lets a clipping panel's content be dragged within the panel's view. Released, the content coasts on and, when it
/// went past an edge, springs back. It moves the panel's object and the clip region by as much the other way, so the
/// view stays where it is. Widgets below get `DragScrollView` to drag it.
class ScrollView final : public engine::Component {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };
    using Notification = engine::Delegate<"Toolkit.ScrollView.OnDragNotification", void()>;

    /// What the widgets below the panel cover, in the panel's coordinates, after `adjustBounds`. Empty without widgets.
    engine::Bounds ContentBounds() const;
    /// The part of the panel's coordinates that shows, inside the soft edges.
    engine::Bounds ViewBounds() const;
    /// Whether there is anything to drag along the movement's axes.
    bool ShouldMove() const;
    bool IsDragging() const { return dragging_; }
    /// Parent units a second.
    engine::Vector3 CurrentMomentum() const { return velocity_; }

    /// A finger went down on or came up from something that drags this view.
    void Press(bool pressed);
    /// The finger moved by this many screen pixels.
    void Drag(engine::Vector2 delta);
    /// Moves the content, in the parent's coordinates.
    void MoveRelative(engine::Vector3 offset);
    /// Brings the content back inside the view, at once or with a spring. False when it was inside.
    bool RestrictWithinBounds(bool instant);
    /// Where the content lies: 0 aligns its left or top with the view's, 1 its right or bottom.
    void SetDragAmount(float x, float y);
    /// The content's left and top edges at the view's.
    void ResetPosition() { SetDragAmount(0, 0); }
    /// Ends the coasting of a released drag where the content is.
    void StopMoving();

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    /// Content that fits the view does not move.
    bool disableDragIfFits = false;
    /// How much of the finger's speed the content keeps when it is let go.
    float momentumAmount = 35;
    /// Where its content is anchored; lists that lay out their own items read it to know which way their rows run.
    Pivot contentPivot = Pivot::TopLeft;
    Notification onDragStarted;
    Notification onDragFinished;
    Notification onStoppedMoving;
    /// The part of an offset that this view moves along.
    engine::Vector3 AlongMovement(engine::Vector3 offset) const;

    /// Lets a list that makes only the items in view account for the others.
    std::function<void(engine::Bounds& bounds)> adjustBounds;

    static void Describe(auto& type) {
        using engine::ForScripts;
        type.Class("Toolkit.ScrollView", engine::Extends<engine::Component>);
        type.Field("movement", &ScrollView::movement);
        type.Field("dragEffect", &ScrollView::dragEffect);
        type.Field("restrictWithinPanel", &ScrollView::restrictWithinPanel);
        type.Field("disableDragIfFits", &ScrollView::disableDragIfFits);
        type.Field("momentumAmount", &ScrollView::momentumAmount);
        type.Field("contentPivot", &ScrollView::contentPivot);
        type.Field("onDragStarted", &ScrollView::onDragStarted, ForScripts);
        type.Field("onDragFinished", &ScrollView::onDragFinished, ForScripts);
        type.Field("onStoppedMoving", &ScrollView::onStoppedMoving, ForScripts);
        type.Property("bounds", &ScrollView::ContentBounds);
        type.Property("isDragging", &ScrollView::IsDragging);
        type.Property("shouldMove", &ScrollView::ShouldMove);
        type.Property("currentMomentum", &ScrollView::CurrentMomentum);
        type.Method("Press", &ScrollView::Press);
        type.Method("Drag", &ScrollView::Drag);
        type.Method("MoveRelative", &ScrollView::MoveRelative);
        type.Method("RestrictWithinBounds", &ScrollView::RestrictWithinBounds);
        type.Method("SetDragAmount", &ScrollView::SetDragAmount);
        type.Method("ResetPosition", &ScrollView::ResetPosition);
        type.Method("StopMoving", &ScrollView::StopMoving);
    }
    friend engine::EnumType DescribeEnum(Movement) {
        using enum Movement;
        return {"Toolkit.ScrollView.Movement",
                {{"Horizontal", Horizontal}, {"Vertical", Vertical}, {"Unrestricted", Unrestricted}}};
    }
    friend engine::EnumType DescribeEnum(DragEffect) {
        using enum DragEffect;
        return {"Toolkit.ScrollView.DragEffect",
                {{"None", None}, {"Momentum", Momentum}, {"MomentumAndSpring", MomentumAndSpring}}};
    }

private:
    void Update() override;
    void OnDisable() override;

    Panel* GetPanel() const;
    /// How far the content must move, in the panel's coordinates, to lie inside the view.
    engine::Vector3 ConstrainOffset() const;

    engine::Vector3 velocity_{0};
    std::int64_t lastDragFrame_ = -1;
    bool pressed_ = false;
    bool dragging_ = false;
    bool coasting_ = false;
};

/// Drags the scroll view above its object when a finger drags the object: on list items, beside their own buttons.
class DragScrollView final : public engine::Component, public EventReceiver {
public:
    /// None finds the nearest above.
    engine::Handle<ScrollView> scrollView;

    static void Describe(auto& type) {
        type.Class("Toolkit.DragScrollView", engine::Extends<engine::Component>);
        type.Field("scrollView", &DragScrollView::scrollView);
    }

private:
    void OnPress(bool pressed) override;
    void OnDrag(engine::Vector2 delta) override;
    ScrollView* Find();
};

} // namespace tarsk::toolkit
