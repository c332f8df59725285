#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/EventDelegate.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::toolkit {

class Widget;

/// A check box, or one of a group of which one at most is on. A click turns it over; in a group, turning one on
/// turns the others off. Its mark is a widget that shows while it is on.
class Toggle final : public engine::Component, public EventReceiver {
public:
    /// The toggle of the group that is on, or none.
    static Toggle* GetActiveToggle(int group);

    bool Value() const { return value_; }
    /// Calls `onChange` when the value changes.
    void SetValue(bool value);

    /// 0 is no group.
    int group = 0;
    engine::Handle<Widget> activeSprite;
    /// Whether a group may have none on: else clicking the one that is on does nothing.
    bool optionCanBeNone = false;
    EventDelegate::Callback onChange;

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Toolkit.Toggle", engine::Extends<engine::Component>);
        type.Property("value", &Toggle::Value, &Toggle::SetValue, ForBoth);
        type.Field("group", &Toggle::group);
        type.Field("activeSprite", &Toggle::activeSprite);
        type.Field("optionCanBeNone", &Toggle::optionCanBeNone);
        type.Field("onChange", &Toggle::onChange, ForBoth);
        type.StaticMethod("GetActiveToggle", &Toggle::GetActiveToggle);
    }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;
    void ShowMark();

    bool value_ = false;
};

} // namespace tarsk::toolkit
