#pragma once

#include "engine/input/Input.h"

#include <optional>
#include <string>
#include <string_view>

/// What the text fields of the toolkit and of the canvas share: the keys that edit a line, the length limit, the
/// hidden form of a password and the caret's blink.
namespace tarsk::toolkit {

/// `value` made valid UTF-8 and cut to `limit` characters when the limit is above zero.
std::string LimitedLine(std::string_view value, int limit);

/// The line that one stroke makes of `value`: Backspace takes off the last character and typed text is added
/// without its line breaks, which end a line rather than enter it. None for a stroke that changes nothing.
std::optional<std::string> EditedLine(const std::string& value, const engine::Input::Stroke& stroke);

/// `mark` once for each character of `value`.
std::string HiddenLine(std::string_view value, std::string_view mark);

/// Whether the caret shows now: it blinks twice a second by real time, so that a paused game still shows where
/// typing goes.
bool CaretPhase();

} // namespace tarsk::toolkit
