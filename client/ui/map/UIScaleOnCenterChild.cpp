/*
 * Start scales the children once and hooks the list's events; these raise and lower
 * isDragOrMoving, and Update rescales only while it is up.
 */
#include "client/ui/map/UIScaleOnCenterChild.h"

#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ScrollView.h"

#include <cmath>

namespace tarsk {

void UIScaleOnCenterChild::Start() {
    if (uiPanel && center) centerPos = uiPanel->InverseTransformPoint(center->Position());
    if (auto* view = Owner().GetComponentInParent<toolkit::ScrollView>()) {
        view->onDragStarted = WhileAlive(this, [this] { isDragOrMoving = true; });
        view->onStoppedMoving = WhileAlive(this, [this] { isDragOrMoving = false; });
    }
    if (auto* panel = Owner().GetComponentInParent<toolkit::Panel>()) {
        // Also catches panel moves that no drag began.
        panel->onClipMove += WhileAlive(this, [this](toolkit::Panel*) { isDragOrMoving = true; });
    }
    ScaleContent();
}

void UIScaleOnCenterChild::Update() {
    if (isDragOrMoving) ScaleContent();
}

void UIScaleOnCenterChild::ScaleContent() {
    if (!center) return;
    for (int i = 0; i < GetTransform().ChildCount(); ++i) {
        Transform& child = GetTransform().Child(i);
        const float d = std::abs(center->InverseTransformPoint(child.Position()).x - centerPos.x);
        // With the default fields, 75 units away gives 2 + 75 * (1 - 2) / 150 = 1.5. A scaleDist
        // of 0 never reaches the division, since d cannot be below it.
        const float s = d < scaleDist ? scale + d * (remoteScale - scale) / scaleDist : remoteScale;
        child.SetLocalScale(Vector3(s));
    }
}

} // namespace tarsk
