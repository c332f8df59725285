#pragma once

#include "client/core/Engine.h"
#include "client/script/LuaRef.h"

namespace tarsk {

/// The scripts' tool for building and reading message payloads. A buffer made empty is a writer, one made over bytes a
/// reader, and it stays what it was made. Integers are little-endian, floats and doubles big-endian. A counted string
/// is read with a 16-bit count but written without one; a base string carries its count in 7-bit groups either way.
///
/// Reading past the end, writing to a reader, reading from a writer and any use after `Close` throw `Error`.
class ByteBuffer {
public:
    ByteBuffer();
    explicit ByteBuffer(Bytes data);

    void WriteByte(int v);
    void WriteBytes(const Bytes& b);
    void WriteBuffer(const LuaStringBuffer& strBuffer);
    void WriteInt(int v);
    /// The low 16 bits.
    void WriteShort(int v);
    void WriteLong(std::int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    /// The UTF-8 bytes alone.
    void WriteString(std::string_view v);
    void WriteBaseString(std::string_view v);

    int ReadByte();
    int ReadInt();
    int ReadShort();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    /// A 16-bit count, then as many of those bytes as there are.
    std::string ReadString();
    std::string ReadBaseString();
    /// Everything from the read position on.
    Bytes ReadBytes();

    /// Every byte written so far.
    Bytes ToBytes();
    void Flush();
    void Close();

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Utils.ByteBuffer");
        type.Constructor(Taking<>);
        type.Constructor(Taking<Bytes>);
        type.Method("WriteByte", &ByteBuffer::WriteByte);
        type.Method("WriteBytes", &ByteBuffer::WriteBytes);
        type.Method("WriteBuffer", &ByteBuffer::WriteBuffer);
        type.Method("WriteInt", &ByteBuffer::WriteInt);
        type.Method("WriteShort", &ByteBuffer::WriteShort);
        type.Method("WriteLong", &ByteBuffer::WriteLong);
        type.Method("WriteFloat", &ByteBuffer::WriteFloat);
        type.Method("WriteDouble", &ByteBuffer::WriteDouble);
        type.Method("WriteString", &ByteBuffer::WriteString);
        type.Method("WriteBaseString", &ByteBuffer::WriteBaseString);
        type.Method("ReadByte", &ByteBuffer::ReadByte);
        type.Method("ReadInt", &ByteBuffer::ReadInt);
        type.Method("ReadShort", &ByteBuffer::ReadShort);
        type.Method("ReadLong", &ByteBuffer::ReadLong);
        type.Method("ReadFloat", &ByteBuffer::ReadFloat);
        type.Method("ReadDouble", &ByteBuffer::ReadDouble);
        type.Method("ReadString", &ByteBuffer::ReadString);
        type.Method("ReadBaseString", &ByteBuffer::ReadBaseString);
        type.Method("ReadBytes", &ByteBuffer::ReadBytes);
        type.Method("ToBytes", &ByteBuffer::ToBytes);
        type.Method("Flush", &ByteBuffer::Flush);
        type.Method("Close", &ByteBuffer::Close);
    }

private:
    Bytes& Writer();
    /// The next `count` bytes, which are then behind the read position.
    ByteView Take(std::size_t count);
    void Put(ByteView bytes) { Writer().insert(Writer().end(), bytes.begin(), bytes.end()); }
    template <class T>
    void PutLittle(T value);
    template <class T>
    T TakeLittle();
    /// Floats and doubles: the most significant byte first.
    template <class T>
    void PutBig(T value);
    template <class T>
    T TakeBig();

    std::optional<Bytes> stream_;
    bool reader_ = false;
    std::size_t position_ = 0;
};

} // namespace tarsk
