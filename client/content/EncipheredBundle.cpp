/*
 * Writes and reads the trailer of an enciphered bundle, sorts bundle paths into key families and
 * checks the key settings. `Join` appends the masked name, its length and the marker; `Split`
 * walks the same fields back from the end of the file. Both pass the payload through still
 * enciphered, and both need the same mask for the name to survive.
 */
#include "client/content/EncipheredBundle.h"

#include "engine/base/Text.h"

#include <algorithm>

namespace tarsk {
namespace {

constexpr std::size_t kKeyLength = 32;

std::string KeyText(const engine::Settings& settings, std::string_view key) {
    std::string text = settings.Text(key);
    const bool plain =
        std::ranges::all_of(text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
    // An empty text passes, since a key may be missing; one that is present must have the full
    // length and alphabet.
    if (!text.empty() && (text.size() != kKeyLength || !plain)) {
        throw Error("the setting \"{}\" must be {} lower-case letters and digits", key, kKeyLength);
    }
    return text;
}

} // namespace

EncipheredBundle::Keys EncipheredBundle::Keys::FromSettings(const engine::Settings& settings) {
    const int mask = settings.Integer("keys.nameMask", 0);
    // Checked while still an int: narrowed first, 256 would turn into 0 and pass.
    if (mask < 0 || mask > 255) throw Error("the setting \"keys.nameMask\" must lie between 0 and 255");
    return {KeyText(settings, "keys.card"), KeyText(settings, "keys.script"), static_cast<std::uint8_t>(mask)};
}

EncipheredBundle::Family EncipheredBundle::FamilyOf(std::string_view bundlePath) {
    if (bundlePath.starts_with("lua/")) return Family::Script;
    // The leading slash counts, so a path that begins with "card_h/" belongs to no family.
    if (engine::Contains(bundlePath, "/card_h/")) return Family::Card;
    return Family::None;
}

bool EncipheredBundle::HasMarker(ByteView file) {
    // The size is tested first because taking the last 8 bytes of a shorter view is undefined.
    return file.size() >= kMarker.size() && std::ranges::equal(file.last(kMarker.size()), kMarker);
}

std::optional<EncipheredBundle::Parts> EncipheredBundle::Split(ByteView file, std::uint8_t nameMask) {
    if (!HasMarker(file) || file.size() < kMarker.size() + 1) return std::nullopt;
    const std::size_t nameLength = file[file.size() - kMarker.size() - 1];
    const std::size_t trailer = nameLength + 1 + kMarker.size();
    // A 5-byte name makes a trailer of 5 + 1 + 8 = 14 bytes, which leaves 6 bytes of payload in a
    // 20-byte file. A length byte that claims more than the file holds must stop here, before the
    // offsets below wrap around.
    if (file.size() < trailer) return std::nullopt;
    const ByteView masked = file.subspan(file.size() - trailer, nameLength);
    std::string name(nameLength, '\0');
    std::ranges::transform(masked, name.begin(), [nameMask](std::uint8_t byte) { return char(byte ^ nameMask); });
    return Parts{file.first(file.size() - trailer), std::move(name)};
}

Bytes EncipheredBundle::Join(ByteView payload, std::string_view name, std::uint8_t nameMask) {
    if (name.size() > 255) throw Error("the name {} is too long for the trailer of an enciphered bundle", name);
    Bytes file(payload.begin(), payload.end());
    for (const char c : name) file.push_back(static_cast<std::uint8_t>(c) ^ nameMask);
    file.push_back(static_cast<std::uint8_t>(name.size()));
    file.insert(file.end(), kMarker.begin(), kMarker.end());
    return file;
}

} // namespace tarsk
