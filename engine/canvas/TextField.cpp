#include "engine/canvas/TextField.h"

#include "engine/base/Text.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace tarsk::canvas {

using namespace engine;

namespace {

constexpr std::string_view kDot = "\u2022";

/// The caret blinks twice a second, by real time, so that a paused game still shows where typing goes.
bool CaretPhase() {
    return std::fmod(Clock::Current().UnscaledTime(), 1.0) < 0.5;
}

} // namespace

void TextField::SetValue(std::string value) {
    std::u32string characters = DecodeUtf8(ValidUtf8(value));
    if (characterLimit > 0 && characters.size() > static_cast<std::size_t>(characterLimit)) {
        characters.resize(static_cast<std::size_t>(characterLimit));
    }
    value = EncodeUtf8(characters);
    if (value == value_) return;
    value_ = std::move(value);
    Show();
    onValueChanged(value_);
}

std::string TextField::ShownText() const {
    if (contentType != ContentType::Password) return value_;
    std::string dots;
    for (std::size_t count = DecodeUtf8(value_).size(); count > 0; --count) dots += kDot;
    return dots;
}

void TextField::Update() {
    if (!IsFocused()) return;
    for (const Input::Stroke& stroke : Input::Current().Strokes()) {
        if (stroke.key == Key::Return) {
            if (EventSystem* events = EventSystem::Current()) events->SetSelected(nullptr);
            return;
        }
        if (stroke.key == Key::Backspace && !value_.empty()) {
            std::u32string characters = DecodeUtf8(value_);
            characters.pop_back();
            SetValue(EncodeUtf8(characters));
        } else if (!stroke.text.empty()) {
            // A line break ends a line of text rather than enter it.
            SetValue(value_ + ReplaceAll(ReplaceAll(stroke.text, "\r", ""), "\n", ""));
        }
    }
    if (CaretPhase() != caretShown_) Show();
}

void TextField::OnDeselect() {
    Show();
    onEndEdit(value_);
}

void TextField::Show() {
    caretShown_ = IsFocused() && CaretPhase();
    if (placeholder) placeholder->SetEnabled(value_.empty());
    if (!textComponent) return;
    textComponent->SetText(ShownText());
    if (!caret) return;
    caret->SetEnabled(caretShown_);
    if (!caretShown_) return;
    // After the last character, on the text's own line.
    const Vector2 printed = textComponent->CalculatePrintedSize();
    const Rect rect = textComponent->LocalRect();
    float x = rect.x + printed.x;
    if (textComponent->GetAlignment() == toolkit::Label::Alignment::Center) x = rect.Center().x + printed.x / 2;
    if (textComponent->GetAlignment() == toolkit::Label::Alignment::Right) x = rect.x + rect.width;
    const Vector3 world = textComponent->GetTransform().TransformPoint({x + 2, rect.Center().y, 0});
    Transform& place = caret->GetTransform();
    const Vector3 local = place.Parent() ? place.Parent()->InverseTransformPoint(world) : world;
    place.SetLocalPosition({local.x, local.y, place.LocalPosition().z});
}

} // namespace tarsk::canvas
