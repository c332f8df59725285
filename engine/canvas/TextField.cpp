/*
 * Edits one line of text from the keyboard's strokes while the field is the event system's
 * selection. Edits pass through SetValue, which redraws with Show before it calls onValueChanged,
 * and focus changes and caret blinks come to Show as well. Return gives up the selection, which
 * leads to OnDeselect and so to onEndEdit.
 */
#include "engine/canvas/TextField.h"

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/LineEditing.h"

namespace tarsk::canvas {

using namespace engine;

namespace {

constexpr std::string_view kDot = "\u2022";

} // namespace

void TextField::SetValue(std::string value) {
    // Cut before comparing: with a limit of 3, typing "d" after "abc" gives "abc" again, and no
    // event.
    value = toolkit::LimitedLine(value, characterLimit);
    if (value == value_) return;
    value_ = std::move(value);
    Show();
    onValueChanged(value_);
}

std::string TextField::ShownText() const {
    return contentType == ContentType::Password ? toolkit::HiddenLine(value_, kDot) : value_;
}

void TextField::Update() {
    if (!IsFocused()) return;
    for (const Input::Stroke& stroke : Input::Current().Strokes()) {
        if (stroke.key == Key::Return) {
            if (EventSystem* events = EventSystem::Current()) events->SetSelected(nullptr);
            // Strokes after Return in the same frame are dropped, as the focus is gone.
            return;
        }
        if (std::optional<std::string> edited = toolkit::EditedLine(value_, stroke)) SetValue(std::move(*edited));
    }
    if (toolkit::CaretPhase() != caretShown_) Show();
}

void TextField::OnDeselect() {
    Show();
    onEndEdit(value_);
}

void TextField::Show() {
    caretShown_ = IsFocused() && toolkit::CaretPhase();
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
    // For a rectangle from -100 to 100 and 60 printed, the end lies at -40 from the left, at 30
    // when centred, and at 100 on the right.
    if (textComponent->GetAlignment() == toolkit::Label::Alignment::Center) x = rect.Center().x + printed.x / 2;
    if (textComponent->GetAlignment() == toolkit::Label::Alignment::Right) x = rect.x + rect.width;
    const Vector3 world = textComponent->GetTransform().TransformPoint({x + 2, rect.Center().y, 0});
    Transform& place = caret->GetTransform();
    // The caret may have another parent than the text, so the point goes through world space; its
    // own z stays.
    const Vector3 local = place.Parent() ? place.Parent()->InverseTransformPoint(world) : world;
    place.SetLocalPosition({local.x, local.y, place.LocalPosition().z});
}

} // namespace tarsk::canvas
