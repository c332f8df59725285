/*
 * Checks the text helpers: repair of broken UTF-8, JSON parsing and its limits, splitting, number
 * parsing and replacing. Inputs stand next to their expected results, with the edges of the rules
 * among the cases. ParseJson reports trouble by throwing Error, while ParseJsonObject answers with
 * an empty optional.
 */
#include "engine/base/Text.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace tarsk::test {
namespace {

using namespace engine;
using namespace testing;

TEST(Utf8, EachBrokenPieceBecomesOneReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    // A sequence that began well and breaks off counts as one piece, so E2 82 gives one character;
    // bytes that cannot belong to a valid sequence count one by one, so C0 80 gives two.
    const struct {
        std::string text;
        std::string valid;
    } cases[] = {
        {"plain 한국어 中文 😀", "plain 한국어 中文 😀"},
        {"a\xC0\x80z", "a" + r + r + "z"},   // an overlong zero
        {"\xED\xA0\x80", r + r + r},         // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r}, // past U+10FFFF
        {"\xE2\x82", r},                     // cut short
        {"\xE2\x82z", r + "z"},              // broken by what follows
        {"\xFF\xFE", r + r},                 // never in UTF-8
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // Failures show the bytes in hex, since broken text might not print.
    for (const auto& [text, valid] : cases) EXPECT_EQ(ValidUtf8(text), valid) << Hex(AsBytes(text));
    EXPECT_EQ(EncodeUtf8(U"\U0001F600\xD800"), "😀" + r);
}

TEST(Json, DeepNestingIsRefusedBeforeItIsBuilt) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // 128 levels pass and 129 do not, so the limit lies exactly between.
    EXPECT_NO_THROW(ParseJson(nested(128)));
    EXPECT_THAT([&] { ParseJson(nested(129)); }, ThrowsMessage<Error>(HasSubstr("nests too deeply")));
    EXPECT_THAT([&] { ParseJson(nested(100'000)); }, ThrowsMessage<Error>(HasSubstr("nests too deeply")));
    EXPECT_EQ(ParseJson(R"(["[[[[", "\"{{{{"])").size(), 2u) << "brackets in strings do not count";
    EXPECT_EQ(ParseJsonObject(nested(200)), std::nullopt);
}

TEST(Json, AnErrorNamesThePlace) {
    EXPECT_THAT([] { ParseJson("{\"a\": 1,\n \"b\": }"); }, ThrowsMessage<Error>(HasSubstr("line 2")));
    // Valid JSON, but an array and not an object.
    EXPECT_EQ(ParseJsonObject("[1]"), std::nullopt);
    EXPECT_EQ(ParseJsonObject("{bad"), std::nullopt);
    EXPECT_EQ(JsonText(Json("a\xFFz")), "\"a\xEF\xBF\xBDz\"");
}

TEST(Text, SplitKeepsEmptyPiecesAndParseNumberTakesOnlyWholeNumbers) {
    EXPECT_THAT(Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_EQ(ParseNumber<int>(" +42 "), 42);
    EXPECT_EQ(ParseNumber<int>("-7"), -7);
    // The last one has only digits but exceeds a 32-bit int.
    for (const char* text : {"", "+", "+-1", "4x", "1 2", "99999999999"})
        EXPECT_EQ(ParseNumber<int>(text), std::nullopt);
    EXPECT_EQ(Lower("ÄBC"), "Äbc") << "only ASCII letters";
    // Inserted text is not searched again, or this would not end; an empty pattern matches
    // nothing.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

} // namespace
} // namespace tarsk::test
