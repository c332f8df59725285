#pragma once

#include "engine/base/Delegate.h"
#include "engine/canvas/Selectable.h"

namespace tarsk::canvas {

/// A button of a canvas: a click while it is interactable calls `onClick`.
class PushButton final : public Selectable {
public:
    /// As a click would, when interactable.
    void Click();

    engine::Action onClick;

    static void Describe(auto& type) {
        type.Class("Engine.PushButton", engine::Extends<Selectable>);
        type.Field("onClick", &PushButton::onClick, engine::ForBoth);
        type.Method("Click", &PushButton::Click);
    }

private:
    void OnPointerClick() override { onClick(); }
};

} // namespace tarsk::canvas
