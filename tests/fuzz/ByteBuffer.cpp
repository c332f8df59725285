/*
 * Runs an input-chosen sequence of typed reads over one buffer and writes the values into a
 * second, then replays the sequence from the second into a third and compares bytes. The list of
 * completed operations links the two passes, so it must name exactly the values written, in order.
 */
#include "client/net/ByteBuffer.h"

#include <cstdlib>

using namespace tarsk;

/// Any bytes read in any order give values or a refusal; what a writer writes, a reader gives back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // A first byte of 35 in a three-byte input gives min(3, 2) = 2 operations and leaves no
    // content.
    const std::size_t opCount = std::min<std::size_t>(data[0] % 32, size - 1);
    const Bytes ops(data + 1, data + 1 + opCount);
    const Bytes content(data + 1 + opCount, data + size);

    ByteBuffer reader(content);
    ByteBuffer writer;
    std::vector<int> written;
    for (const std::uint8_t op : ops) {
        try {
            switch (op % 10) {
            case 0: writer.WriteByte(reader.ReadByte()); break;
            case 1: writer.WriteInt(reader.ReadInt()); break;
            case 2: writer.WriteShort(reader.ReadShort()); break;
            case 3: writer.WriteLong(reader.ReadLong()); break;
            case 4: writer.WriteDouble(reader.ReadDouble()); break;
            case 5: writer.WriteBaseString(reader.ReadBaseString()); break;
            case 6: writer.WriteFloat(reader.ReadFloat()); break;
            // Read but not written, so the continue skips the record as well.
            case 7: reader.ReadString(); continue;
            case 8: writer.WriteBytes(reader.ReadBytes()); break;
            default: reader.ReadByte(); continue;
            }
            written.push_back(op % 10);
            // Nothing follows what took the rest.
            if (op % 10 == 8) break;
        } catch (const Error&) {
            // A refused read throws before its write is called, so neither a value nor a record is
            // left behind.
            continue;
        }
    }
    // Read back in the same order, each value must come out as it went in.
    ByteBuffer again(writer.ToBytes());
    ByteBuffer copy;
    for (const int op : written) {
        switch (op) {
        case 0: copy.WriteByte(again.ReadByte()); break;
        case 1: copy.WriteInt(again.ReadInt()); break;
        case 2: copy.WriteShort(again.ReadShort()); break;
        case 3: copy.WriteLong(again.ReadLong()); break;
        case 4: copy.WriteDouble(again.ReadDouble()); break;
        case 5: copy.WriteBaseString(again.ReadBaseString()); break;
        case 6: copy.WriteFloat(again.ReadFloat()); break;
        case 8: copy.WriteBytes(again.ReadBytes()); break;
        default: std::abort();
        }
    }
    // Bytes are compared, not values, because a NaN would differ from itself.
    if (copy.ToBytes() != writer.ToBytes()) std::abort();
    return 0;
}
