/*
 * Helpers that work on bytes and know nothing of locales, and a UTF-8 decoder and encoder.
 * Decoding takes one character at a time off the front of a view and puts U+FFFD for what is
 * broken; encoding does the same for code points that UTF-8 cannot carry, so passing text through
 * both makes it valid.
 */
#include "engine/base/Text.h"

namespace tarsk::engine {
namespace {

std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        // Bytes from 0x80 up fall outside the range whether char is signed or not, so UTF-8
        // sequences stay whole.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return result;
}

/// Takes one character off the front. A broken sequence is taken up to the byte that breaks it.
char32_t TakeCharacter(ByteView& bytes) {
    const std::uint8_t lead = bytes.front();
    bytes = bytes.subspan(1);
    if (lead < 0x80) return lead;
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 lie past U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return kReplacementCharacter;

    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The second byte's range is what rules out overlong forms, surrogates and values past U+10FFFF.
    std::uint8_t lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    std::uint8_t highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three following bytes.
    char32_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        // The offending byte stays in the view and starts the next character: E2 41 gives U+FFFD
        // and then "A".
        if (bytes.empty() || bytes.front() < lowest || bytes.front() > highest) return kReplacementCharacter;
        character = character << 6 | (bytes.front() & 0x3F);
        bytes = bytes.subspan(1);
        lowest = 0x80;
        highest = 0xBF;
    }
    return character;
}

} // namespace

std::string Lower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string Upper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t end = text.find(separator);
        // Without a separator `end` is npos and the piece is all that remains, so an empty text
        // gives one empty piece.
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever. Inserted text is not searched again: "aaa" with
    // "aa" to "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Hex(ByteView bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) text.append({kDigits[byte >> 4], kDigits[byte & 15]});
    return text;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (ByteView rest = AsBytes(text); !rest.empty();) characters += TakeCharacter(rest);
    return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
        const int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        constexpr char32_t kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
        // U+20AC has two following bytes: the lead is 0xE0 | 0x2 = E2, then come 82 and AC.
        bytes += static_cast<char>(kLeads[following] | c >> 6 * following);
        for (int i = following - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
    }
    return bytes;
}

std::string ValidUtf8(std::string_view text) {
    return EncodeUtf8(DecodeUtf8(text));
}

} // namespace tarsk::engine
