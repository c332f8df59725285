/*
 * Switches the children of scrolling containers on and off as the panel's clip range passes over
 * them. UIWrapGrid takes a snapshot of its children in InitGrid, which runs again after each
 * reposition of the grid, and WrapContent tests that snapshot whenever the clip moves.
 * UISimpleWrapContent needs no grid and reads its children afresh each time. The last component
 * makes a box collider follow the panel's clip offset.
 */
#include "client/ui/layout/UIWrapGrid.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/EventCamera.h"
#include "engine/toolkit/Grid.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ScrollView.h"

#include <cmath>

namespace tarsk {

using toolkit::Panel;
using toolkit::ScrollView;

namespace {

bool IsPressed(const SceneObject& object) {
    for (const toolkit::EventCamera* camera : engine::Scene::Current().FindAll<toolkit::EventCamera>()) {
        if (camera->Pressed() == &object) return true;
    }
    return false;
}

} // namespace

void UIWrapGrid::Start() {
    InitGrid();
}

// Runs again on every reposition, so each hook must be made without doubling the one from the run
// before. Children added later are not handled until the next run.
void UIWrapGrid::InitGrid() {
    mPanel = Owner().GetComponentInParent<Panel>();
    mScroll = mPanel ? mPanel->Owner().GetComponent<ScrollView>() : nullptr;
    if (mScroll && mPanel && listening_ != mPanel) {
        listening_ = mPanel;
        mPanel->onClipMove += WhileAlive(this, [this](Panel*) { WrapContent(); });
    }
    std::vector<Transform*> children;
    children.reserve(static_cast<std::size_t>(GetTransform().ChildCount()));
    for (int i = 0; i < GetTransform().ChildCount(); ++i) children.push_back(&GetTransform().Child(i));
    std::ranges::stable_sort(children, {}, [](const Transform* child) { return child->Owner().Name(); });
    mChildren.assign(children.begin(), children.end());
    if (!mScroll) return;
    if (mScroll->movement == ScrollView::Movement::Horizontal) mHorizontal = true;
    if (mScroll->movement == ScrollView::Movement::Vertical) mHorizontal = false;
    mGrid = Owner().GetComponent<toolkit::Grid>();
    // The old handler goes before a new one is added, so that one reposition leads to one
    // InitGrid.
    if (repositionHooked_) repositionHooked_->onReposition -= reposition_;
    if (mGrid) {
        reposition_ = WhileAlive(this, [this] { InitGrid(); });
        mGrid->onReposition += reposition_;
        repositionHooked_ = mGrid;
    }
    WrapContent();
}

void UIWrapGrid::WrapContent() {
    if (!mPanel || !mGrid) return;
    const engine::Vector4 clip = mPanel->DrawCallClipRange();
    // The panel's view in the grid's coordinates.
    const Transform& panelPlace = mPanel->GetTransform();
    const auto inGrid = [&](float x, float y) {
        return GetTransform().InverseTransformPoint(panelPlace.TransformPoint({x, y, 0}));
    };
    // In this range z and w are half the view's size, while baseClipRegion below holds the full
    // size.
    const Vector3 bl = inGrid(clip.x - clip.z, clip.y - clip.w);
    const Vector3 tr = inGrid(clip.x + clip.z, clip.y + clip.w);
    const Vector2 view(mPanel->baseClipRegion.z, mPanel->baseClipRegion.w);
    int rows = GetTransform().ChildCount();
    // Ten children at three per line make 4 lines. A maxPerLine of 0 means a single line, where
    // each child counts.
    if (mGrid->maxPerLine > 0) rows = static_cast<int>(std::ceil(static_cast<float>(rows) / mGrid->maxPerLine));
    // A horizontal grid runs to the right from 0 and a vertical one down from 0; the limits keep at least one view's
    // worth of children active at either end.
    float lo = 0;
    float hi = 0;
    // With 10 columns of 100 and a view of 400, a panel dragged on until bl.x is 800 still gets a
    // lo of 600, so the last four columns stay on.
    if (mHorizontal) {
        lo = std::min(bl.x, static_cast<float>(rows) * mGrid->cellWidth - view.x);
        hi = std::max(tr.x, view.x);
    } else {
        lo = std::min(bl.y, -view.y);
        hi = std::max(tr.y, -static_cast<float>(rows) * mGrid->cellHeight + view.y);
    }
    for (const Handle<Transform>& child : mChildren) {
        if (!child || IsPressed(child->Owner())) continue;
        const float p = mHorizontal ? child->LocalPosition().x : child->LocalPosition().y;
        const bool inside = lo - extraGap < p && p < hi + extraGap;
        if (child->Owner().IsActiveSelf() != inside) child->Owner().SetActive(inside);
    }
}

void UISimpleWrapContent::Awake() {
    if (!panel && scrollView) panel = scrollView->Owner().GetComponent<Panel>();
    // Assigned, not added: this replaces the handlers the panel had for clip moves.
    if (panel) panel->onClipMove = WhileAlive(this, [this](Panel*) { WrapContent(); });
}

void UISimpleWrapContent::WrapContent() {
    if (!panel || !scrollView) return;
    const engine::Vector4 clip = panel->DrawCallClipRange();
    float width = clip.z * 2;
    float height = clip.w * 2;
    // Movements other than Horizontal count as vertical. The range grows around its centre, so a
    // distance of 500 reaches 250 further at each end.
    if (scrollView->movement != ScrollView::Movement::Horizontal) {
        height += distance;
    } else {
        width += distance;
    }
    const float left = clip.x - width / 2;
    const float bottom = clip.y - height / 2;
    // The sum is a place in the parent's coordinates, which are taken to be the panel's own; scale
    // and rotation are not applied.
    const Vector3 own = GetTransform().LocalPosition();
    for (int i = 0; i < GetTransform().ChildCount(); ++i) {
        Transform& child = GetTransform().Child(i);
        const Vector3 p = own + child.LocalPosition();
        const bool inside = p.x >= left && p.x < left + width && p.y >= bottom && p.y < bottom + height;
        if (child.Owner().IsActiveSelf() != inside) child.Owner().SetActive(inside);
    }
}

void UIDragScrollViewFixCollider::Update() {
    auto* collider = Owner().GetComponent<engine::BoxCollider>();
    if (!collider || !clipPanel) return;
    if (collider->center.y != clipPanel->clipOffset.y) collider->center.y = clipPanel->clipOffset.y;
}

} // namespace tarsk
