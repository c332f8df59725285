/*
 * Holds the text rules of a one-line input, working on decoded characters so that a multi-byte one
 * is never split.
 */
#include "engine/toolkit/LineEditing.h"

#include "engine/base/Text.h"
#include "engine/scene/Clock.h"

#include <cmath>

namespace tarsk::toolkit {

using namespace engine;

std::string LimitedLine(std::string_view value, int limit) {
    std::u32string characters = DecodeUtf8(ValidUtf8(value));
    if (limit > 0 && characters.size() > static_cast<std::size_t>(limit)) {
        characters.resize(static_cast<std::size_t>(limit));
    }
    return EncodeUtf8(characters);
}

std::optional<std::string> EditedLine(const std::string& value, const Input::Stroke& stroke) {
    // Backspace on an empty value falls through to the check of the stroke's text.
    if (stroke.key == Key::Backspace && !value.empty()) {
        std::u32string characters = DecodeUtf8(value);
        characters.pop_back();
        return EncodeUtf8(characters);
    }
    if (stroke.text.empty()) return std::nullopt;
    // Line breaks are stripped, so pasted lines would join into one.
    return value + ReplaceAll(ReplaceAll(stroke.text, "\r", ""), "\n", "");
}

std::string HiddenLine(std::string_view value, std::string_view mark) {
    std::string hidden;
    // One mark for each character, not byte: "né" gives two.
    for (std::size_t count = DecodeUtf8(value).size(); count > 0; --count) hidden += mark;
    return hidden;
}

bool CaretPhase() {
    // The caret shows in the first half of each second: at 12.3 but not at 12.7.
    return std::fmod(Clock::Current().UnscaledTime(), 1.0) < 0.5;
}

} // namespace tarsk::toolkit
