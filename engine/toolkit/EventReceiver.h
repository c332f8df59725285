#pragma once

#include "engine/base/Math.h"

namespace tarsk::engine {
class SceneObject;
} // namespace tarsk::engine

namespace tarsk::toolkit {

/// For a component that hears what the event camera reports about its object: presses, clicks and drags of a finger or
/// the mouse. Deltas are in screen pixels.
class EventReceiver {
public:
    virtual void OnPress(bool /*pressed*/) {}
    /// A press and release on this object that moved less than the click threshold.
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    virtual void OnDrag(engine::Vector2 /*delta*/) {}
    virtual void OnDragEnd() {}
    /// Something dragged from another object was released over this one.
    virtual void OnDrop(engine::SceneObject* /*dragged*/) {}

protected:
    ~EventReceiver() = default;
};

} // namespace tarsk::toolkit
