/*
 * Two endings for a drag: one item reports it through its delegate, the other settles at a fixed
 * distance from the middle.
 */
#include "client/ui/common/DragDropItemEx.h"

#include "client/core/Debugger.h"

namespace tarsk {

void DragDropItemEx::OnDragDropEnd() {
    Debugger::Log("OnDragDropEnd");
    if (IsActiveAndEnabled()) onDropEnd(&Owner(), 0);
}

void GMToolsDragDropItem::OnDragDropRelease() {
    toolkit::DragDropItem::OnDragDropRelease();
    Vector3 place = GetTransform().LocalPosition();
    // The sign of x picks the side: 10 becomes 325, while -10 and exactly 0 become -325.
    place.x = place.x > 0 ? kSide : -kSide;
    GetTransform().SetLocalPosition(place);
}

} // namespace tarsk
