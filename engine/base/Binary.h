#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"

#include <bit>
#include <cstring>

namespace tarsk::engine {

static_assert(std::endian::native == std::endian::little, "numbers are stored as they lie in memory");

/// Reads little-endian numbers and counted blocks off the front of a view. Throws `Error` instead of passing its end.
class BinaryReader {
public:
    explicit BinaryReader(ByteView bytes) : rest_(bytes) {}

    ByteView Take(std::size_t size) {
        if (size > rest_.size()) throw Error("it is cut short");
        const ByteView taken = rest_.first(size);
        rest_ = rest_.subspan(size);
        return taken;
    }

    template <class Number>
    Number Read() {
        Number number;
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }

    /// A 32-bit length and that many bytes.
    ByteView ReadBlock() { return Take(Read<std::uint32_t>()); }
    std::string ReadText() { return ToText(ReadBlock()); }

    ByteView Rest() const { return rest_; }

private:
    ByteView rest_;
};

/// Writes what `BinaryReader` reads.
class BinaryWriter {
public:
    void Append(ByteView bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    template <class Number>
    void Write(Number number) {
        Append({reinterpret_cast<const std::uint8_t*>(&number), sizeof number});
    }

    void WriteBlock(ByteView bytes) {
        if (bytes.size() > UINT32_MAX) throw Error("a block of {} bytes is too long", bytes.size());
        Write(static_cast<std::uint32_t>(bytes.size()));
        Append(bytes);
    }
    void WriteText(std::string_view text) { WriteBlock(AsBytes(text)); }

    Bytes Finish() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

} // namespace tarsk::engine
