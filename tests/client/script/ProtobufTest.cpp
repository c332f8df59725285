/*
 * Checks the script library protobuf_c against protoc in both directions, with one schema and one
 * sample message. SetUp has protoc compile the schema to a descriptor set and registers it, which
 * the calls by message name rely on. One test decodes what protoc encoded from the sample text;
 * another encodes a Lua table and has protoc print it, which must give the same text again. The
 * shell has to find protoc.
 */
#include "tests/client/script/ScriptTest.h"

namespace tarsk::test {
namespace {

constexpr const char* kProto = R"(
syntax = "proto2";
package game;
enum Kind { NONE = 0; HERO = 1; VILLAIN = 2; }
message Item { required int32 id = 1; optional string name = 2; }
message Role {
    required string name = 1;
    optional Kind kind = 2;
    repeated Item items = 3;
    repeated int32 scores = 4;
    optional double speed = 5;
    optional bool alive = 6;
    optional bytes face = 7;
}
)";

// Laid out just as protoc prints it, with fields in the order of their numbers and octal escapes,
// because the encoding test compares protoc's output with it character by character.
constexpr const char* kText = R"(name: "Ann"
kind: VILLAIN
items {
  id: 7
  name: "sword"
}
items {
  id: 8
}
scores: 3
scores: -4
speed: 1.5
alive: true
face: "\000\001"
)";

/// Runs protoc, the reference codec, on the schema above.
class Protobuf : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        engine::ReplaceFile(folder / "role.proto", std::string_view(kProto));
        // A fatal failure in SetUp keeps the test's body from running without a registered schema.
        ASSERT_EQ(Protoc("-o set.pb --include_imports role.proto"), 0);
        // The bytes go through a global, not through script text, where zero bytes and quotes
        // would need escaping.
        scripts->SetGlobal("set", LuaValue(engine::ToText(engine::ReadFile(folder / "set.pb"))));
        Run("protobuf_c.register(set)");
    }

    // Changes to the test's folder first, so file names and redirections in `arguments` are
    // relative to it. Returns the status of the shell, 0 for success.
    int Protoc(const std::string& arguments) {
        return std::system(("cd '" + folder.Root().string() + "' && protoc " + arguments).c_str());
    }
};

TEST_F(Protobuf, BytesFromTheReferenceEncoderDecodeWithNestedRepeatedAndEnumerationFields) {
    engine::ReplaceFile(folder / "role.txt", std::string_view(kText));
    ASSERT_EQ(Protoc("--encode=game.Role role.proto < role.txt > role.bin"), 0);
    scripts->SetGlobal("bytes", LuaValue(engine::ToText(engine::ReadFile(folder / "role.bin"))));
    Run("role = protobuf_c.decode('game.Role', bytes)");
    EXPECT_EQ(Text("role.name"), "Ann");
    EXPECT_EQ(Text("role.kind"), "VILLAIN");
    EXPECT_EQ(Number("#role.items"), 2);
    EXPECT_EQ(Text("role.items[1].name"), "sword");
    EXPECT_EQ(Number("role.items[2].id"), 8);
    // The second item was written without a name, and an absent optional field stays nil.
    EXPECT_TRUE(Eval("role.items[2].name").IsNil());
    // A negative int32 travels as a ten-byte varint, extended to 64 bits, so a decoder has to
    // bring the sign back.
    EXPECT_EQ(Number("role.scores[2]"), -4);
    EXPECT_EQ(Number("role.speed"), 1.5);
    EXPECT_TRUE(Flag("role.alive"));
    EXPECT_EQ(Text("role.face"), std::string("\0\1", 2));
}

TEST_F(Protobuf, TablesEncodeToBytesThatTheReferenceDecoderReads) {
    // Here the enumeration is given by its number; protoc prints 2 as `VILLAIN`.
    const std::string bytes = Text(R"(protobuf_c.encode('game.Role', { name = 'Ann', kind = 2,
        items = { { id = 7, name = 'sword' }, { id = 8 } }, scores = { 3, -4 }, speed = 1.5, alive = true,
        face = '\0\1' }))");
    engine::ReplaceFile(folder / "role.bin", std::string_view(bytes));
    ASSERT_EQ(Protoc("--decode=game.Role role.proto < role.bin > decoded.txt"), 0);
    EXPECT_EQ(engine::ReadTextFile(folder / "decoded.txt"), kText);
}

TEST_F(Protobuf, WrongInputIsAScriptError) {
    EXPECT_THAT(ErrorOf("protobuf_c.encode('game.Nothing', {})"), HasSubstr("no message type game.Nothing"));
    EXPECT_THAT(ErrorOf("protobuf_c.encode('game.Role', { name = 'x', kind = 'HEROIC' })"), HasSubstr("no such value"));
    EXPECT_THAT(ErrorOf("protobuf_c.encode('game.Role', { name = {} })"), HasSubstr("takes a string"));
    EXPECT_THAT(ErrorOf("protobuf_c.register('junk')"), HasSubstr("no descriptor set"));
    // Bytes that do not parse give nil, not an error. Both bytes have the continuation bit set, so
    // the first field's tag never ends.
    EXPECT_TRUE(Eval("protobuf_c.decode('game.Role', '\\255\\255')").IsNil());
}

} // namespace
} // namespace tarsk::test
