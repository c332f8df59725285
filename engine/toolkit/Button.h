#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/EventDelegate.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::toolkit {

/// A click target that shows its state by tinting a widget: darker while pressed, grey while disabled. Its object
/// needs a collider for the event camera to find it.
class Button final : public engine::Component, public EventReceiver {
public:
    /// The looks that it shows.
    enum class State { Normal, Hover, Pressed, Disabled };

    /// A disabled button tints grey and calls nothing.
    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled);
    /// Shows a state's look, over `duration` or, `immediate`, at once. Whether it takes clicks stays as it is.
    void SetState(State state, bool immediate);
    /// Shows its pressed look, or its normal one, at once and whether it is enabled or not, as a selected tab does.
    void ShowState(bool pressedLook);

    /// The object whose widget is tinted; none is the button's own.
    engine::Handle<engine::SceneObject> tweenTarget;
    /// What the widget's own colour is multiplied by while a finger is over it, and while it presses.
    engine::Color hover{0.88f, 0.88f, 0.88f, 1};
    engine::Color pressed{0.72f, 0.72f, 0.72f, 1};
    engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    /// Seconds that a change of tint takes.
    float duration = 0.2f;
    EventDelegate::Callback onClick;

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Toolkit.Button", engine::Extends<engine::Component>);
        type.Property("isEnabled", &Button::IsEnabled, &Button::SetIsEnabled, ForBoth);
        type.Field("tweenTarget", &Button::tweenTarget);
        type.Field("hover", &Button::hover);
        type.Field("pressed", &Button::pressed);
        type.Field("disabledColor", &Button::disabledColor);
        type.Field("duration", &Button::duration);
        type.Field("onClick", &Button::onClick, ForBoth);
        type.Method("ShowState", &Button::ShowState);
    }

private:
    void Start() override;
    void OnPress(bool down) override;
    void OnClick() override;
    void Tint(engine::Color color);
    /// The widget's colour as the scene gave it, taken once.
    bool TakeDefaultColor();
    engine::SceneObject& Target() const;

    std::optional<engine::Color> defaultColor_;
    /// The look last shown by `ShowState`, until something else tints it.
    std::optional<bool> shownState_;
    bool isEnabled_ = true;
};

} // namespace tarsk::toolkit
