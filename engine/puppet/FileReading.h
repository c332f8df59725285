#pragma once

#include "engine/base/Binary.h"

#include <cmath>
#include <string_view>

/// What the model and motion readers share: their header, and numbers that a damaged file cannot turn into a crash.
namespace tarsk::puppet {

inline void ReadHeader(engine::BinaryReader& reader, std::string_view magic, std::uint32_t version) {
    if (engine::AsText(reader.Take(magic.size())) != magic) throw engine::Error("it does not begin with {}", magic);
    if (const auto found = reader.Read<std::uint32_t>(); found != version) {
        throw engine::Error("it is of version {}, not {}", found, version);
    }
}

inline float ReadFinite(engine::BinaryReader& reader) {
    const auto number = reader.Read<float>();
    if (!std::isfinite(number)) throw engine::Error("it holds a number that is not finite");
    return number;
}

/// A count of things that each take at least `leastSize` bytes, so that a count too large for the rest of the file
/// fails before anything is made for it.
inline std::size_t ReadCount(engine::BinaryReader& reader, std::size_t leastSize) {
    const auto count = reader.Read<std::uint32_t>();
    if (count > reader.Rest().size() / leastSize) throw engine::Error("it is cut short");
    return count;
}

} // namespace tarsk::puppet
