/*
 * Checks how text is parsed into a key table, and how LocalizationManager fills its table from the
 * language bundle. Parsing adds entries line by line, so a failure leaves the earlier ones in
 * place, and the manager shows the same partial result.
 */
#include "client/content/LocalizationManager.h"
#include "tests/client/content/ContentTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

TEST(TextTable, EachLineIsAKeyACommaAndTheRestAsText) {
    TextTable::Texts texts;
    // Just the first comma splits, so "a,b,c" gives "b,c". Empty lines are skipped, and one "\r"
    // before the line end is dropped: "cr\r\r\n" keeps the other.
    TextTable::Read("a,b,c\n,x\r\nk,\n\nlast,cr\r\r\n\n", texts);
    EXPECT_THAT(texts, ElementsAre(Pair("", "x"), Pair("a", "b,c"), Pair("k", ""), Pair("last", "cr\r")));
}

TEST(TextTable, ABadLineFailsWithItsNumberAndKeepsTheLinesBeforeIt) {
    struct Case {
        std::string text;
        std::string failure;
        std::size_t kept;
    };
    const Case cases[] = {
        {"a,1\n\nno comma\nb,2", "line 3: ", 1},
        {"a,1\r\nb,2\r\na,3", "line 3: the key \"a\" comes twice", 2},
        {"lonely", "line 1: ", 0},
    };
    for (const Case& c : cases) {
        TextTable::Texts texts;
        try {
            TextTable::Read(c.text, texts);
            ADD_FAILURE() << c.text;
        } catch (const Error& failure) {
            EXPECT_THAT(failure.what(), StartsWith(c.failure)) << c.text;
        }
        EXPECT_EQ(texts.size(), c.kept) << c.text;
    }
}

class Localization : public ContentTest {};

TEST_F(Localization, TheTableComesFromTheLanguageBundleAndGivesUnknownKeysBack) {
    WriteBundle("language.txt", "hello,Hello, world\nbye,Bye\n");
    auto& table = Boot().AddComponent<LocalizationManager>();
    table.praseLocalizeFile();
    EXPECT_EQ(table.getValueByKey("hello"), "Hello, world");
    EXPECT_EQ(LocalizationManager::Instance().getValueByKey("bye"), "Bye");
    EXPECT_EQ(table.getValueByKey("nothing"), "nothing");

    WriteBundle("language.txt", "hello,Hi\nbroken\n");
    EXPECT_THROW(table.praseLocalizeFile(), Error);
    EXPECT_EQ(table.getValueByKey("hello"), "Hi");
    // Reading again drops the old table first, so "bye" is unknown now.
    EXPECT_EQ(table.getValueByKey("bye"), "bye");
}

TEST_F(Localization, AMissingFileLeavesTheTableEmpty) {
    LocalizationManager& table = LocalizationManager::Instance();
    table.Init();
    EXPECT_EQ(table.getValueByKey("hello"), "hello");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ReadAssetText Error: ")));
}

} // namespace
} // namespace tarsk::test
