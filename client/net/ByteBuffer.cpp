#include "client/net/ByteBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarsk {

ByteBuffer::ByteBuffer() : stream_(Bytes()) {}

ByteBuffer::ByteBuffer(Bytes data) : stream_(std::move(data)), reader_(true) {}

Bytes& ByteBuffer::Writer() {
    if (!stream_) throw Error("the buffer is closed");
    if (reader_) throw Error("the buffer reads and cannot be written");
    return *stream_;
}

ByteView ByteBuffer::Take(std::size_t count) {
    if (!stream_) throw Error("the buffer is closed");
    if (!reader_) throw Error("the buffer writes and cannot be read");
    if (stream_->size() - position_ < count) throw Error("unable to read beyond the end of the data");
    const ByteView taken(stream_->data() + position_, count);
    position_ += count;
    return taken;
}

template <class T>
void ByteBuffer::PutLittle(T value) {
    using U = std::make_unsigned_t<T>;
    const auto bits = static_cast<U>(value);
    std::uint8_t bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Put(bytes);
}

template <class T>
T ByteBuffer::TakeLittle() {
    using U = std::make_unsigned_t<T>;
    const ByteView bytes = Take(sizeof(T));
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    return static_cast<T>(bits);
}

template <class T>
void ByteBuffer::PutBig(T value) {
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    const auto bits = std::bit_cast<U>(value);
    std::uint8_t bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * (sizeof(T) - 1 - i)));
    Put(bytes);
}

template <class T>
T ByteBuffer::TakeBig() {
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    const ByteView bytes = Take(sizeof(T));
    U bits = 0;
    for (const std::uint8_t byte : bytes) bits = static_cast<U>((bits << 8) | byte);
    return std::bit_cast<T>(bits);
}

void ByteBuffer::WriteByte(int v) {
    PutLittle(static_cast<std::uint8_t>(v));
}

void ByteBuffer::WriteBytes(const Bytes& b) {
    Put(b);
}

void ByteBuffer::WriteBuffer(const LuaStringBuffer& strBuffer) {
    if (strBuffer.buffer) {
        Put(*strBuffer.buffer);
    } else {
        Writer();
    }
}

void ByteBuffer::WriteInt(int v) {
    PutLittle(static_cast<std::int32_t>(v));
}

void ByteBuffer::WriteShort(int v) {
    PutLittle(static_cast<std::uint16_t>(v));
}

void ByteBuffer::WriteLong(std::int64_t v) {
    PutLittle(v);
}

void ByteBuffer::WriteFloat(float v) {
    PutBig(v);
}

void ByteBuffer::WriteDouble(double v) {
    PutBig(v);
}

void ByteBuffer::WriteString(std::string_view v) {
    Put(engine::AsBytes(v));
}

void ByteBuffer::WriteBaseString(std::string_view v) {
    Writer();
    auto count = static_cast<std::uint32_t>(v.size());
    while (count >= 0x80) {
        PutLittle(static_cast<std::uint8_t>(count | 0x80));
        count >>= 7;
    }
    PutLittle(static_cast<std::uint8_t>(count));
    Put(engine::AsBytes(v));
}

int ByteBuffer::ReadByte() {
    return TakeLittle<std::uint8_t>();
}

int ByteBuffer::ReadInt() {
    return TakeLittle<std::int32_t>();
}

int ByteBuffer::ReadShort() {
    return TakeLittle<std::uint16_t>();
}

std::int64_t ByteBuffer::ReadLong() {
    return TakeLittle<std::int64_t>();
}

float ByteBuffer::ReadFloat() {
    return TakeBig<float>();
}

double ByteBuffer::ReadDouble() {
    return TakeBig<double>();
}

std::string ByteBuffer::ReadString() {
    const std::size_t count = TakeLittle<std::uint16_t>();
    return std::string(engine::AsText(Take(std::min(count, stream_->size() - position_))));
}

std::string ByteBuffer::ReadBaseString() {
    std::uint32_t count = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups hold 32 bits; a longer count is no count.
        if (shift > 28) throw Error("the string's count is malformed");
        const std::uint8_t group = TakeLittle<std::uint8_t>();
        count |= static_cast<std::uint32_t>(group & 0x7F) << shift;
        if (!(group & 0x80)) break;
    }
    return std::string(engine::AsText(Take(count)));
}

Bytes ByteBuffer::ReadBytes() {
    Take(0);
    const ByteView rest = Take(stream_->size() - position_);
    return Bytes(rest.begin(), rest.end());
}

Bytes ByteBuffer::ToBytes() {
    return Writer();
}

void ByteBuffer::Flush() {
    Writer();
}

void ByteBuffer::Close() {
    stream_.reset();
}

} // namespace tarsk
