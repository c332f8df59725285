#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::toolkit {
class Widget;
} // namespace tarsk::toolkit

namespace tarsk::canvas {

class Canvas;

/// A rectangle of a canvas that fingers meet: the rectangle of `targetGraphic`, or of the widget on its own object.
/// It tints that widget darker while pressed and grey while not interactable. A plain one does nothing else, and so
/// keeps taps from what lies beneath it; the controls derive from it.
class Selectable : public engine::Component {
public:
    /// A selectable that is not interactable still takes the fingers that meet it, and does nothing with them.
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Makes it the event system's selection.
    void Select();
    bool IsSelected() const;

    /// Whether the screen point lies on its rectangle and inside its panel's clipping.
    bool Contains(engine::Vector2 screenPoint) const;
    /// Its canvas's order, its panel's depth and its widget's depth: the higher draws on top.
    std::tuple<int, int, int> DrawOrder() const;

    engine::Handle<toolkit::Widget> targetGraphic;
    /// Multiplies the widget's colour while pressed.
    engine::Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    /// Multiplies it while not interactable.
    engine::Color disabledColor{0.62f, 0.62f, 0.62f, 1};

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Engine.Selectable", engine::Extends<engine::Component>);
        type.Property("interactable", &Selectable::IsInteractable, &Selectable::SetInteractable, ForBoth);
        type.Property("isSelected", &Selectable::IsSelected);
        type.Field("targetGraphic", &Selectable::targetGraphic);
        type.Field("pressedColor", &Selectable::pressedColor);
        type.Field("disabledColor", &Selectable::disabledColor);
        type.Method("Select", &Selectable::Select);
    }

protected:
    friend class EventSystem;

    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    /// A press and release on it; only while interactable.
    virtual void OnPointerClick() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    toolkit::Widget* Graphic() const;

private:
    void Press(bool down);
    void Tint();

    std::optional<engine::Color> normalColor_;
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace tarsk::canvas
