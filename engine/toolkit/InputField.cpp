#include "engine/toolkit/InputField.h"

#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Clock.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Toolkit.h"

#include <cmath>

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
        current = this;
        if (previous) previous->Show();
    } else {
        current = nullptr;
    }
    Show();
}

void InputField::SetValue(std::string value) {
    std::u32string characters = DecodeUtf8(ValidUtf8(value));
    if (characterLimit > 0 && characters.size() > static_cast<std::size_t>(characterLimit)) {
        characters.resize(static_cast<std::size_t>(characterLimit));
    }
    value = EncodeUtf8(characters);
    if (value == value_) return;
    value_ = std::move(value);
    Show();
    onChange();
}

void InputField::Update() {
    if (!IsSelected()) return;
    for (const Input::Stroke& stroke : Input::Current().Strokes()) {
        if (stroke.key == Key::Return) {
            SetSelected(false);
            onSubmit();
            return;
        }
        if (stroke.key == Key::Backspace && !value_.empty()) {
            std::u32string characters = DecodeUtf8(value_);
            characters.pop_back();
            SetValue(EncodeUtf8(characters));
        } else if (!stroke.text.empty()) {
            // Line breaks end a line of text rather than enter it.
            SetValue(value_ + ReplaceAll(ReplaceAll(stroke.text, "\r", ""), "\n", ""));
        }
    }
    // The caret blinks twice a second, by real time.
    const bool caret = std::fmod(Clock::Current().UnscaledTime(), 1.0) < 0.5;
    if (caret != caretShown_) Show();
}

void InputField::OnDisable() {
    SetSelected(false);
}

void InputField::Show() {
    caretShown_ = IsSelected() && std::fmod(Clock::Current().UnscaledTime(), 1.0) < 0.5;
    if (!label) return;
    std::string shown = value_;
    if (inputType == InputType::Password) {
        shown.clear();
        for (std::size_t count = DecodeUtf8(value_).size(); count > 0; --count) shown += kHidden;
    }
    if (shown.empty() && !IsSelected()) shown = defaultText;
    if (caretShown_) shown += kCaret;
    label->SetText(shown);
}

} // namespace tarsk::toolkit
