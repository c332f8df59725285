#include "client/core/ciphers/Base64.h"

#include "engine/base/Text.h"

#include <array>

namespace tarsk {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeValues() {
    std::array<int, 256> values{};
    values.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = int(i);
    return values;
}
constexpr std::array<int, 256> kValues = MakeValues();

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string Base64::Encode(std::string_view content) {
    return EncodeBytes(engine::AsBytes(content));
}

std::string Base64::EncodeBytes(ByteView bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (count > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
        if (count > 2) group |= bytes[i + 2];
        for (std::size_t digit = 0; digit < 4; ++digit) {
            text += digit <= count ? kAlphabet[group >> (18 - 6 * digit) & 0x3F] : '=';
        }
    }
    return text;
}

Bytes Base64::DecodeToBytes(std::string_view content) {
    std::string digits;
    digits.reserve(content.size());
    for (const char c : content) {
        if (!IsWhiteSpace(c)) digits += c;
    }
    if (digits.size() % 4 != 0) throw Error("Base64 text whose length is not a multiple of four");
    std::size_t padding = 0;
    while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;

    Bytes bytes;
    bytes.reserve(digits.size() / 4 * 3);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < digits.size() - padding; ++i) {
        const int value = kValues[static_cast<unsigned char>(digits[i])];
        if (value == kNotInAlphabet) throw Error("Base64 text with the character '{}' at {}", digits[i], i);
        group = group << 6 | std::uint32_t(value);
        if (i % 4 == 3) {
            bytes.push_back(std::uint8_t(group >> 16));
            bytes.push_back(std::uint8_t(group >> 8));
            bytes.push_back(std::uint8_t(group));
        }
    }
    if (padding == 1) {
        bytes.push_back(std::uint8_t(group >> 10));
        bytes.push_back(std::uint8_t(group >> 2));
    } else if (padding == 2) {
        bytes.push_back(std::uint8_t(group >> 4));
    }
    return bytes;
}

std::string Base64::Decode(std::string_view content) {
    return engine::ValidUtf8(engine::AsText(DecodeToBytes(content)));
}

} // namespace tarsk
