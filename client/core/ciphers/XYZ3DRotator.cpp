#include "client/core/ciphers/XYZ3DRotator.h"

#include <array>

namespace tarsk {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9;

using Key = std::array<std::uint32_t, 4>;

Key FixKey(ByteView key) {
    Key words{};
    for (std::size_t i = 0; i < std::min<std::size_t>(key.size(), 16); ++i)
        words[i / 4] |= std::uint32_t(key[i]) << (8 * (i % 4));
    return words;
}

std::vector<std::uint32_t> ToWords(ByteView bytes) {
    std::vector<std::uint32_t> words((bytes.size() + 3) / 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) words[i / 4] |= std::uint32_t(bytes[i]) << (8 * (i % 4));
    return words;
}

Bytes ToBytes(std::span<const std::uint32_t> words, std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = std::uint8_t(words[i / 4] >> (8 * (i % 4)));
    return bytes;
}

std::uint32_t Mix(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e, const Key& k) {
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

} // namespace

void XYZ3DRotator::Encipher(std::span<std::uint32_t> v, ByteView key) {
    const std::size_t n = v.size();
    if (n < 2) return;
    const Key k = FixKey(key);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    for (std::size_t rounds = 6 + 52 / n; rounds > 0; --rounds) {
        sum += kDelta;
        const std::uint32_t e = sum >> 2 & 3;
        for (std::size_t p = 0; p < n; ++p) {
            const std::uint32_t y = v[(p + 1) % n];
            z = v[p] += Mix(sum, y, z, p, e, k);
        }
    }
}

void XYZ3DRotator::Decipher(std::span<std::uint32_t> v, ByteView key) {
    const std::size_t n = v.size();
    if (n < 2) return;
    const Key k = FixKey(key);
    const std::size_t rounds = 6 + 52 / n;
    std::uint32_t sum = static_cast<std::uint32_t>(rounds * kDelta);
    std::uint32_t y = v[0];
    for (std::size_t round = 0; round < rounds; ++round) {
        const std::uint32_t e = sum >> 2 & 3;
        for (std::size_t p = n; p-- > 0;) {
            const std::uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= Mix(sum, y, z, p, e, k);
        }
        sum -= kDelta;
    }
}

Bytes XYZ3DRotator::Rotate(ByteView data, ByteView key) {
    if (data.empty()) return {};
    std::vector<std::uint32_t> words = ToWords(data);
    words.push_back(static_cast<std::uint32_t>(data.size()));
    Encipher(words, key);
    return ToBytes(words, words.size() * 4);
}

std::optional<Bytes> XYZ3DRotator::Reversal(ByteView data, ByteView key) {
    if (data.empty()) return Bytes();
    std::vector<std::uint32_t> words = ToWords(data);
    Decipher(words, key);
    const auto length = static_cast<std::int64_t>(static_cast<std::int32_t>(words.back()));
    const auto capacity = static_cast<std::int64_t>(words.size()) * 4;
    if (length < 0 || length < capacity - 7 || length > capacity - 4) return std::nullopt;
    return ToBytes(words, static_cast<std::size_t>(length));
}

} // namespace tarsk
