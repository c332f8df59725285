#pragma once

#include "engine/base/Bytes.h"

#include <charconv>
#include <optional>

namespace tarsk::engine {

/// These two change ASCII letters only, so that a path means the same in every locale.
std::string Lower(std::string_view text);
std::string Upper(std::string_view text);

std::string_view Trim(std::string_view text);
/// Keeps empty pieces: the result always has one more piece than the text has separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);
/// Two lower-case digits for each byte.
std::string Hex(ByteView bytes);

/// The number that the whole text spells in decimal, white space around it and a "+" allowed.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// What is not valid UTF-8 becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string ValidUtf8(std::string_view text);

} // namespace tarsk::engine
