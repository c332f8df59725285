#pragma once

#include "engine/scene/Component.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::toolkit {

/// Lets a finger pick its object up and carry it: it follows every drag, in its parent's coordinates, and stays where
/// it was let go. Items that do more when they are let go or when the drag ends override the steps below.
class DragDropItem : public engine::Component, public EventReceiver {
public:
    bool IsDragging() const { return dragging_; }

    static void Describe(auto& type) { type.Class("Toolkit.DragDropItem", engine::Extends<engine::Component>); }

protected:
    virtual void OnDragDropStart() {}
    /// Moves the object with the finger.
    virtual void OnDragDropMove(engine::Vector2 delta);
    /// The finger let go of the item.
    virtual void OnDragDropRelease() {}
    /// After the release.
    virtual void OnDragDropEnd() {}

private:
    void OnDragStart() override;
    void OnDrag(engine::Vector2 delta) override;
    void OnDragEnd() override;

    bool dragging_ = false;
};

} // namespace tarsk::toolkit
