#include "engine/toolkit/ScrollView.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/SpringPanel.h"
#include "engine/toolkit/Toolkit.h"
#include "engine/toolkit/Widget.h"

#include <cmath>

namespace tarsk::toolkit {

using namespace engine;

namespace {

/// How fast coasting slows: the share of the speed that is left after a second is e to the minus this.
constexpr float kFriction = 6;
constexpr float kHeldFriction = 20;
/// Parent units a second below which the content has stopped.
constexpr float kStoppedSpeed = 1;
constexpr float kSpringStrength = 13;

/// How far `content` must move to lie inside `view` along one axis. Content larger than the view may lie anywhere
/// that leaves no gap at either edge.
float Constrain(float contentMin, float contentMax, float viewMin, float viewMax) {
    const float excess = (contentMax - contentMin) - (viewMax - viewMin);
    if (excess > 0) {
        viewMin -= excess;
        viewMax += excess;
    }
    if (contentMin < viewMin) return viewMin - contentMin;
    if (contentMax > viewMax) return viewMax - contentMax;
    return 0;
}

} // namespace

Panel* ScrollView::GetPanel() const {
    return Owner().GetComponent<Panel>();
}

Bounds ScrollView::ContentBounds() const {
    std::optional<Bounds> bounds;
    const Matrix4 toPanel = GetTransform().WorldToLocal();
    for (Widget* widget : const_cast<SceneObject&>(Owner()).GetComponentsInChildren<Widget>()) {
        for (const Vector3& corner : widget->WorldCorners()) {
            const Vector3 local = TransformPoint(toPanel, corner);
            bounds ? bounds->Encapsulate(local) : void(bounds = Bounds{local, Vector3(0)});
        }
    }
    Bounds result = bounds.value_or(Bounds{});
    if (adjustBounds) adjustBounds(result);
    return result;
}

Bounds ScrollView::ViewBounds() const {
    const Panel* panel = GetPanel();
    if (!panel) return {};
    const Vector4 range = panel->DrawCallClipRange();
    const Vector2 half = glm::max(Vector2(range.z, range.w) - panel->clipSoftness, Vector2(0));
    return {{range.x, range.y, 0}, {half * 2.f, 0}};
}

bool ScrollView::ShouldMove() const {
    if (!disableDragIfFits) return true;
    const Vector3 content = ContentBounds().size;
    const Vector3 view = ViewBounds().size;
    const bool across = movement != Movement::Vertical && content.x > view.x + 0.01f;
    const bool up = movement != Movement::Horizontal && content.y > view.y + 0.01f;
    return across || up;
}

Vector3 ScrollView::ConstrainOffset() const {
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    return {Constrain(content.Min().x, content.Max().x, view.Min().x, view.Max().x),
            Constrain(content.Min().y, content.Max().y, view.Min().y, view.Max().y), 0};
}

Vector3 ScrollView::AlongMovement(Vector3 offset) const {
    if (movement == Movement::Horizontal) offset.y = 0;
    if (movement == Movement::Vertical) offset.x = 0;
    offset.z = 0;
    return offset;
}

void ScrollView::Press(bool pressed) {
    if (pressed) {
        if (!ShouldMove()) return;
        pressed_ = true;
        coasting_ = false;
        velocity_ = Vector3(0);
        if (auto* spring = Owner().GetComponent<SpringPanel>()) spring->SetEnabled(false);
        return;
    }
    if (!std::exchange(pressed_, false)) return;
    const bool wasDragging = std::exchange(dragging_, false);
    if (dragEffect == DragEffect::None) velocity_ = Vector3(0);
    velocity_ *= momentumAmount / 35;
    coasting_ = glm::length(velocity_) > kStoppedSpeed;
    if (restrictWithinPanel && (!coasting_ || ConstrainOffset() != Vector3(0))) {
        coasting_ = false;
        RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
    }
    if (wasDragging) onDragFinished();
}

void ScrollView::Drag(Vector2 delta) {
    if (!pressed_) return;
    Camera* camera = Toolkit::Current().CameraFor(Owner().Layer());
    if (!camera) return;
    if (!std::exchange(dragging_, true)) onDragStarted();

    // The finger's movement in the parent's coordinates, since the panel moves there.
    const Vector3 worldFrom = camera->ScreenToWorldPoint({0, 0, 1});
    const Vector3 worldTo = camera->ScreenToWorldPoint({delta, 1});
    const Transform* parent = GetTransform().Parent();
    Vector3 offset = parent ? parent->InverseTransformPoint(worldTo) - parent->InverseTransformPoint(worldFrom)
                            : worldTo - worldFrom;
    offset = AlongMovement(offset);

    // Past an edge the content follows the finger at half the pace, so that it feels held back.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
        const Vector3 outside = ConstrainOffset();
        for (int axis = 0; axis < 2; ++axis) {
            if (outside[axis] != 0 && (outside[axis] > 0) != (offset[axis] > 0)) offset[axis] *= 0.5f;
        }
    }
    MoveRelative(offset);
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);

    const Clock& clock = Clock::Current();
    const float step = clock.UnscaledDeltaTime();
    if (step > 0 && dragEffect != DragEffect::None) velocity_ = Lerp(velocity_, offset / step, 0.5f);
    lastDragFrame_ = clock.FrameCount();
}

void ScrollView::MoveRelative(Vector3 offset) {
    MovePanel(Owner(), offset);
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    const Vector3 inside = AlongMovement(ConstrainOffset());
    if (glm::length(inside) < 0.01f) return false;
    // The constraint is in the panel's coordinates; the panel moves in its parent's.
    const Vector3 offset = inside * GetTransform().LocalScale();
    if (instant) {
        MoveRelative(offset);
    } else {
        SpringPanel::Begin(Owner(), GetTransform().LocalPosition() + offset, kSpringStrength);
    }
    return true;
}

void ScrollView::SetDragAmount(float x, float y) {
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    Vector3 inside(0);
    // The content's left edge goes from the view's left edge (0) to where its right edge meets the view's (1); its top
    // edge from the view's top (0) down.
    if (movement != Movement::Vertical) {
        const float excess = std::max(content.size.x - view.size.x, 0.f);
        inside.x = view.Min().x - x * excess - content.Min().x;
    }
    if (movement != Movement::Horizontal) {
        const float excess = std::max(content.size.y - view.size.y, 0.f);
        inside.y = view.Max().y + y * excess - content.Max().y;
    }
    if (auto* spring = Owner().GetComponent<SpringPanel>()) spring->SetEnabled(false);
    StopMoving();
    MoveRelative(inside * GetTransform().LocalScale());
}

void ScrollView::Update() {
    const float step = Clock::Current().UnscaledDeltaTime();
    if (pressed_) {
        // A finger that holds still forgets its speed, so that letting go after a pause does not fling.
        if (Clock::Current().FrameCount() != lastDragFrame_) velocity_ *= std::exp(-kHeldFriction * step);
        return;
    }
    if (!coasting_) return;
    MoveRelative(velocity_ * step);
    velocity_ *= std::exp(-kFriction * step);
    const bool outside = restrictWithinPanel && ConstrainOffset() != Vector3(0);
    if (glm::length(velocity_) > kStoppedSpeed && !outside) return;
    StopMoving();
    if (restrictWithinPanel) RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
    onStoppedMoving();
}

void ScrollView::StopMoving() {
    coasting_ = false;
    velocity_ = Vector3(0);
}

void ScrollView::OnDisable() {
    pressed_ = dragging_ = false;
    StopMoving();
}

ScrollView* DragScrollView::Find() {
    if (!scrollView) scrollView = Owner().GetComponentInParent<ScrollView>();
    return scrollView;
}

void DragScrollView::OnPress(bool pressed) {
    if (ScrollView* view = Find(); view && view->IsActiveAndEnabled()) view->Press(pressed);
}

void DragScrollView::OnDrag(Vector2 delta) {
    if (ScrollView* view = Find(); view && view->IsActiveAndEnabled()) view->Drag(delta);
}

} // namespace tarsk::toolkit
