#pragma once

#include "engine/base/Delegate.h"
#include "engine/canvas/Selectable.h"

namespace tarsk::engine {
class SceneObject;
} // namespace tarsk::engine

namespace tarsk::canvas {

class Text;

/// A choice of one text among several: its caption shows the chosen one, and a click opens a list of them all, made
/// from `item` once per option below `list`. Choosing an item closes the list and calls `onValueChanged`; a tap
/// anywhere else only closes it.
class Dropdown final : public Selectable {
public:
    using Changed = engine::Delegate<"Engine.Dropdown.Changed", void(int index)>;

    const std::vector<std::string>& Options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    void AddOption(std::string option) { AddOptions({std::move(option)}); }
    /// The chosen option; 0 while there is none.
    int Value() const { return value_; }
    /// Kept within the options; calls `onValueChanged` when it changes.
    void SetValue(int value);
    /// The caption shows the option at `Value`, or nothing.
    void RefreshShownValue();

    bool IsShown() const;
    void Show();
    void Hide();

    engine::Handle<Text> captionText;
    /// Inactive while the list is closed.
    engine::Handle<engine::SceneObject> list;
    /// Copied for each option, each copy one item's height below the last. It holds a button, and `itemText` or else
    /// the first text below it shows the option.
    engine::Handle<engine::SceneObject> item;
    Changed onValueChanged;

    static void Describe(auto& type) {
        using engine::ForBoth;
        type.Class("Engine.Dropdown", engine::Extends<Selectable>);
        type.Property("value", &Dropdown::Value, &Dropdown::SetValue, ForBoth);
        type.Property("options", &Dropdown::Options);
        type.Property("isShown", &Dropdown::IsShown);
        type.Field("captionText", &Dropdown::captionText);
        type.Field("list", &Dropdown::list);
        type.Field("item", &Dropdown::item);
        type.Field("onValueChanged", &Dropdown::onValueChanged, engine::ForScripts);
        type.Method("ClearOptions", &Dropdown::ClearOptions);
        type.Method("AddOptions", &Dropdown::AddOptions);
        type.Method("AddOption", &Dropdown::AddOption);
        type.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
        type.Method("Show", &Dropdown::Show);
        type.Method("Hide", &Dropdown::Hide);
    }

private:
    void Start() override;
    void OnDisable() override;
    void OnPointerClick() override;
    void OnDeselect() override;
    void Choose(int index);

    std::vector<std::string> options_;
    int value_ = 0;
    std::vector<engine::Handle<engine::SceneObject>> items_;
};

} // namespace tarsk::canvas
