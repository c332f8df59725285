#pragma once

#include "client/core/Callbacks.h"
#include "engine/toolkit/DragDropItem.h"

namespace tarsk {

/// A carried item that tells `onDropEnd` with its object and 0 when a drag of it ends.
class DragDropItemEx final : public toolkit::DragDropItem {
public:
    ObjectDelegate onDropEnd;

    static void Describe(auto& type) {
        type.Class("DragDropItemEx", Extends<toolkit::DragDropItem>);
        type.Field("onDropEnd", &DragDropItemEx::onDropEnd);
    }

private:
    void OnDragDropEnd() override;
};

/// The floating button of the game-master tools: let go, it snaps to the side of the screen that it is on.
class GMToolsDragDropItem final : public toolkit::DragDropItem {
public:
    static constexpr float kSide = 325;

    static void Describe(auto& type) { type.Class("GMToolsDragDropItem", Extends<toolkit::DragDropItem>); }

private:
    void OnDragDropRelease() override;
};

} // namespace tarsk
