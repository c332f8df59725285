#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/EnumType.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::toolkit {

class Label;

/// A line of text that the player types into once it is tapped: it shows its value in its label, or its default text
/// while it is empty, and a caret while selected. Return submits it; tapping anything else ends the typing.
class InputField final : public engine::Component, public EventReceiver {
public:
    enum class InputType { Standard, Password };
    using Event = engine::Delegate<"Toolkit.InputField.OnChange", void()>;

    const std::string& Value() const { return value_; }
    /// Cut to `characterLimit`; calls `onChange` when it changes.
    void SetValue(std::string value);
    bool IsSelected() const;
    void SetSelected(bool selected);

    engine::Handle<Label> label;
    /// Shown while the value is empty.
    std::string defaultText;
    /// Characters, not bytes; 0 for no limit.
    int characterLimit = 0;
    InputType inputType = InputType::Standard;
    Event onChange;
    Event onSubmit;

    static void Describe(auto& type) {
        using engine::ForBoth;
        using engine::ForScripts;
        type.Class("Toolkit.InputField", engine::Extends<engine::Component>);
        type.Property("value", &InputField::Value, &InputField::SetValue, ForBoth);
        type.Property("isSelected", &InputField::IsSelected, &InputField::SetSelected);
        type.Field("label", &InputField::label);
        type.Field("defaultText", &InputField::defaultText);
        type.Field("characterLimit", &InputField::characterLimit);
        type.Field("inputType", &InputField::inputType);
        type.Field("onChange", &InputField::onChange, ForScripts);
        type.Field("onSubmit", &InputField::onSubmit, ForScripts);
    }
    friend engine::EnumType DescribeEnum(InputType) {
        using enum InputType;
        return {"Toolkit.InputField.InputType", {{"Standard", Standard}, {"Password", Password}}};
    }

private:
    void Start() override { Show(); }
    void Update() override;
    void OnDisable() override;
    void OnClick() override { SetSelected(true); }
    void Show();

    std::string value_;
    bool caretShown_ = false;
};

} // namespace tarsk::toolkit
