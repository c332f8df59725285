#include "tests/client/net/NetTest.h"

namespace tarsk::test {
namespace {

using Buffers = NetTest;

TEST_F(Buffers, ValuesAreWrittenInTheirWireForms) {
    const struct {
        std::string_view writes;
        std::string_view bytes;
    } cases[] = {
        {"b:WriteInt(1)", "1 0 0 0"},
        {"b:WriteInt(-2)", "254 255 255 255"},
        {"b:WriteShort(258)", "2 1"},
        {"b:WriteShort(65537)", "1 0"},
        {"b:WriteByte(300)", "44"},
        {"b:WriteLong(-1)", "255 255 255 255 255 255 255 255"},
        {"b:WriteLong(4294967296)", "0 0 0 0 1 0 0 0"},
        {"b:WriteFloat(1.0)", "63 128 0 0"},
        {"b:WriteDouble(-2.5)", "192 4 0 0 0 0 0 0"},
        {"b:WriteString('abc')", "97 98 99"},
        {"b:WriteBaseString('ab')", "2 97 98"},
        {"b:WriteBytes({1, 2, 255}) b:WriteBuffer('z\\0')", "1 2 255 122 0"},
    };
    for (const auto& [writes, bytes] : cases) {
        Run(fmt::format("b = ByteBuffer.New() {} b:Flush()", writes));
        EXPECT_EQ(Eval("bytes(b:ToBytes())"), bytes) << writes;
    }
    // A count of 200 takes two groups of seven bits.
    Run("b = ByteBuffer.New() b:WriteBaseString(string.rep('x', 200)) head = b:ToBytes()");
    EXPECT_EQ(Eval("head[0] .. ' ' .. head[1] .. ' ' .. head.Length"), "200 1 202");
}

TEST_F(Buffers, AReaderGivesBackWhatAWriterWrote) {
    Run(R"(
        local w = ByteBuffer.New()
        w:WriteByte(250) w:WriteInt(-123456) w:WriteShort(65535) w:WriteLong(-9007199254740992)
        w:WriteFloat(0.5) w:WriteDouble(1e300) w:WriteShort(3) w:WriteString('héj')
        w:WriteBaseString(string.rep('é', 100)) w:WriteBytes({9, 8})
        r = ByteBuffer.New(w:ToBytes())
    )");
    EXPECT_EQ(Eval("r:ReadByte()"), "250");
    EXPECT_EQ(Eval("r:ReadInt()"), "-123456");
    EXPECT_EQ(Eval("r:ReadShort()"), "65535");
    EXPECT_EQ(Eval("r:ReadLong()"), "-9.007199254741e+15");
    EXPECT_EQ(Eval("r:ReadFloat()"), "0.5");
    EXPECT_EQ(Eval("r:ReadDouble()"), "1e+300");
    // Three bytes counted, of the four that the text takes.
    EXPECT_EQ(Eval("r:ReadString()"), "h\xC3\xA9");
    EXPECT_EQ(Eval("r:ReadByte()"), "106");
    EXPECT_EQ(Eval("r:ReadBaseString() == string.rep('é', 100)"), "true");
    EXPECT_EQ(Eval("bytes(r:ReadBytes())"), "9 8");
    EXPECT_EQ(Eval("r:ReadBytes().Length"), "0");
}

TEST_F(Buffers, ReadingPastTheEndOrAgainstItsKindFailsInTheScript) {
    Run("r = ByteBuffer.New({3, 0, 97, 98, 99}) w = ByteBuffer.New()");
    EXPECT_EQ(Eval("r:ReadString()"), "abc");
    EXPECT_THAT(ErrorOfRun("r:ReadByte()"), HasSubstr("end of the data"));
    EXPECT_THAT(ErrorOfRun("r:WriteByte(1)"), HasSubstr("cannot be written"));
    EXPECT_THAT(ErrorOfRun("w:ReadByte()"), HasSubstr("cannot be read"));
    Run("w:Close()");
    EXPECT_THAT(ErrorOfRun("w:WriteByte(1)"), HasSubstr("closed"));
    EXPECT_THAT(ErrorOfRun("w:ToBytes()"), HasSubstr("closed"));

    // A counted string with too few bytes gives what there is.
    Run("r = ByteBuffer.New({9, 0, 120, 121})");
    EXPECT_EQ(Eval("r:ReadString()"), "xy");
    // A count in more than five groups is no count; a count beyond the end is an end of data.
    Run("r = ByteBuffer.New({128, 128, 128, 128, 128, 1})");
    EXPECT_THAT(ErrorOfRun("r:ReadBaseString()"), HasSubstr("malformed"));
    Run("r = ByteBuffer.New({5, 120})");
    EXPECT_THAT(ErrorOfRun("r:ReadBaseString()"), HasSubstr("end of the data"));
    EXPECT_THAT(ErrorOfRun("ByteBuffer.New({1}, {2})"),
                HasSubstr("invalid arguments to method: Com.Orvel.Framework.Utils.ByteBuffer.New"));
}

} // namespace
} // namespace tarsk::test
