/*
 * Applies the frame's key strokes to the selected field and writes the result into its label. The
 * selection is one handle in `Toolkit`, so selecting a field deselects the one before. Changes of
 * value or selection, and each turn of the caret's blink, go through `Show`.
 */
#include "engine/toolkit/InputField.h"

#include "engine/input/Input.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/LineEditing.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk::toolkit {

using namespace engine;

namespace {

constexpr std::string_view kCaret = "|";
constexpr std::string_view kHidden = "*";

} // namespace

bool InputField::IsSelected() const {
    return Toolkit::Current().selectedInput_ == this;
}

void InputField::SetSelected(bool selected) {
    Handle<InputField>& current = Toolkit::Current().selectedInput_;
    if (selected == IsSelected()) return;
    if (selected) {
        InputField* previous = current;
        // The handle moves first, because `Show` asks `IsSelected` and the previous field must
        // find itself deselected to lose its caret.
        current = this;
        if (previous) previous->Show();
    } else {
        current = nullptr;
    }
    Show();
}

void InputField::SetValue(std::string value) {
    value = LimitedLine(value, characterLimit);
    if (value == value_) return;
    value_ = std::move(value);
    Show();
    onChange();
}

void InputField::Update() {
    if (!IsSelected()) return;
    for (const Input::Stroke& stroke : Input::Current().Strokes()) {
        if (stroke.key == Key::Return) {
            // Deselecting comes before `onSubmit`, so a handler may select a field again; strokes
            // after Return are dropped.
            SetSelected(false);
            onSubmit();
            return;
        }
        if (std::optional<std::string> edited = EditedLine(value_, stroke)) SetValue(std::move(*edited));
    }
    if (CaretPhase() != caretShown_) Show();
}

void InputField::OnDisable() {
    SetSelected(false);
}

void InputField::Show() {
    caretShown_ = IsSelected() && CaretPhase();
    if (!label) return;
    std::string shown = inputType == InputType::Password ? HiddenLine(value_, kHidden) : value_;
    if (shown.empty() && !IsSelected()) shown = defaultText;
    if (caretShown_) shown += kCaret;
    label->SetText(shown);
}

} // namespace tarsk::toolkit
