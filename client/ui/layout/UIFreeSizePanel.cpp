/*
 * Fits a panel's clip region between anchor widgets, and spreads the children of a widget evenly
 * along one axis. The fit takes four world edges from the design rectangle, replaces those whose
 * anchor is set, turns them into the coordinates of the panel's parent, and writes clip offset,
 * clip region and position back together. Both components work either each frame or once after
 * starting; the grid also lays out again when its child count or size changes.
 */
#include "client/ui/layout/UIFreeSizePanel.h"

#include "client/core/Util.h"
#include "client/ui/lists/UILoopScrollView.h"
#include "engine/base/Log.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScrollView.h"
#include "engine/toolkit/Widget.h"

namespace tarsk {

void UIFreeSizePanel::Awake() {
    mPanel = Owner().GetComponent<toolkit::Panel>();
}

void UIFreeSizePanel::Start() {
    StartRoutine(AfterFirstFrame());
}

Routine UIFreeSizePanel::AfterFirstFrame() {
    co_await Wait::Frame();
    if (!update) OnUpdate();
    // The fit can move the panel, so the view's reset and the list's new start position have to
    // come after it.
    if (auto* view = Owner().GetComponent<toolkit::ScrollView>()) view->ResetPosition();
    if (auto* list = Owner().GetComponent<UILoopScrollView>()) list->SetStartPosition();
}

void UIFreeSizePanel::Update() {
    if (update) OnUpdate();
}

void UIFreeSizePanel::Resize() {
    engine::Log::Info("Resize: {}", Owner().Name());
    OnUpdate();
}

void UIFreeSizePanel::OnUpdate() {
    if (!mPanel) return;
    const auto* root = Owner().GetComponentInParent<toolkit::Root>();
    const Vector2 reference = Util::GetDeviceSize();
    // The reference is stretched along whichever side the screen is longer than it.
    const Vector2 design = Util::IsHighHWRate() ? Vector2(reference.x, reference.y * Util::GetScreenScale())
                                                : Vector2(reference.x / Util::GetScreenScale(), reference.y);
    const Vector3 middle = root ? root->GetTransform().Position() : Vector3(0);
    const Vector3 scale = root ? root->GetTransform().WorldScale() : Vector3(1);
    float top = middle.y + design.y * scale.y / 2;
    float bottom = middle.y - design.y * scale.y / 2;
    float leftEdge = middle.x - design.x * scale.x / 2;
    float rightEdge = middle.x + design.x * scale.x / 2;

    // Corners 0 and 2 are opposite ends of the anchor. With y running from 100 to 300, a pivot of
    // 0.25 gives 150.
    const auto across = [](const toolkit::Widget& anchor, float pivot, bool vertical) {
        const auto corners = anchor.WorldCorners();
        const Vector3 low = corners[0];
        const Vector3 high = corners[2];
        return vertical ? low.y + (high.y - low.y) * pivot : low.x + (high.x - low.x) * pivot;
    };
    if (upper) top = across(*upper, upperPivot, true);
    if (lower) bottom = across(*lower, lowerPivot, true);
    if (left) leftEdge = across(*left, leftPivot, false);
    if (right) rightEdge = across(*right, rightPivot, false);

    const Transform* parent = GetTransform().Parent();
    const auto local = [&](Vector3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
    const Vector3 high = local({rightEdge, top, 0});
    const Vector3 low = local({leftEdge, bottom, 0});

    engine::Vector4 region = mPanel->baseClipRegion;
    Vector2 offset = mPanel->clipOffset;
    Vector3 place = GetTransform().LocalPosition();
    // The three values change together so that their sum stays the region's centre. With all at 0,
    // a height of 400 and edges at 300 and -300, shift is 100: place.y becomes 100, offset.y -50,
    // region.y -50 and the height 600, centred on 0 again. A second fit to the same edges changes
    // nothing, which lets this run every frame.
    if (controlVertical) {
        const float centre = place.y + region.y + offset.y;
        const float shift = high.y - (centre + region.w / 2);
        place.y += shift;
        offset.y += (low.y - (centre - region.w / 2)) / 2;
        region.y -= shift / 2;
        region.w = high.y - low.y;
    }
    if (controlHorizontal) region.z = high.x - low.x;
    mPanel->clipOffset = offset;
    mPanel->baseClipRegion = region;
    GetTransform().SetLocalPosition(place);
}

void UIFreeSizeGrid::Awake() {
    mWidget = Owner().GetComponent<toolkit::Widget>();
}

void UIFreeSizeGrid::Start() {
    if (!update) OnUpdate();
}

void UIFreeSizeGrid::LateUpdate() {
    // A change of the children or of the widget's size lays them out again.
    const bool changed = mWidget && (GetTransform().ChildCount() != laidOutChildren_ ||
                                     mWidget->Width() != laidOutWidth_ || mWidget->Height() != laidOutHeight_);
    if (update || changed) OnUpdate();
}

void UIFreeSizeGrid::OnUpdate() {
    if (!mWidget) return;
    const int count = GetTransform().ChildCount();
    // Recorded before the return for no children, or LateUpdate would see a change in every frame
    // of an empty grid.
    laidOutChildren_ = count;
    laidOutWidth_ = mWidget->Width();
    laidOutHeight_ = mWidget->Height();
    if (count == 0) return;
    const engine::Rect area = mWidget->LocalRect();
    for (int i = 0; i < count; ++i) {
        Transform& child = GetTransform().Child(i);
        // Three children stand at 1/4, 1/2 and 3/4: in an area from -200 to 200 that is -100, 0
        // and 100.
        const float t = static_cast<float>(i + 1) / static_cast<float>(count + 1);
        Vector3 place = child.LocalPosition();
        if (direct == EDirect::Horizontal) {
            place.x = area.x + area.width * t;
        } else {
            place.y = area.y + area.height * t;
        }
        child.SetLocalPosition(place);
    }
}

} // namespace tarsk
