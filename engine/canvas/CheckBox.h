#pragma once

#include "engine/base/Delegate.h"
#include "engine/canvas/Selectable.h"

namespace tarsk::toolkit {
class Widget;
} // namespace tarsk::toolkit

namespace tarsk::canvas {

/// A check box of a canvas: a click turns it over, and its mark shows while it is on.
class CheckBox final : public Selectable {
public:
    using Changed = engine::Delegate<"Engine.CheckBox.Changed", void(bool isOn)>;

    bool IsOn() const { return isOn_; }
    /// Calls `onValueChanged` when the value changes.
    void SetIsOn(bool on);

    engine::Handle<toolkit::Widget> graphic;
    Changed onValueChanged;

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Engine.CheckBox", engine::Extends<Selectable>);
        type.Property("isOn", &CheckBox::IsOn, &CheckBox::SetIsOn, ForBoth);
        type.Field("graphic", &CheckBox::graphic);
        type.Field("onValueChanged", &CheckBox::onValueChanged, engine::ForScripts);
    }

private:
    void Awake() override;
    void Start() override { ShowMark(); }
    void OnPointerClick() override { SetIsOn(!isOn_); }
    void ShowMark();

    bool isOn_ = false;
};

} // namespace tarsk::canvas
