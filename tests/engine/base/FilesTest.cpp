/*
 * Checks the path, file and formatting helpers on tables of inputs and on real files in a
 * temporary folder. Paths from outside must end below their folder or are refused, and a replaced
 * file leaves no sibling ending in .new behind. Format items take an index, an optional width and
 * an optional format code. Failures to read, write or format arrive as Error.
 */
#include "engine/base/Files.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "tests/support/engine/TempFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace tarsk::test {
namespace {

using namespace engine;
using namespace testing;

TEST(JoinInside, APathFromOutsideStaysInsideItsFolder) {
    const Path folder = "/data/files";
    // Backslashes separate like slashes. The result has to lie below the folder, so a/.. and . are
    // refused since they name the folder itself, while ..b is an ordinary name.
    const struct {
        const char* relative;
        std::optional<Path> joined;
    } cases[] = {
        {"a/b.txt", "/data/files/a/b.txt"},
        {"a\\b.txt", "/data/files/a/b.txt"},
        {"./a//b.txt", "/data/files/a/b.txt"},
        {"a/..b/c", "/data/files/a/..b/c"},
        {"../secret", std::nullopt},
        {"a/../../secret", std::nullopt},
        {"a\\..\\..\\secret", std::nullopt},
        {"a/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\etc\\passwd", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"./", std::nullopt},
    };
    for (const auto& [relative, joined] : cases) EXPECT_EQ(JoinInside(folder, relative), joined) << relative;
    // The length is given because the text holds a zero byte; read as a C string it would be just
    // a, an acceptable name.
    EXPECT_EQ(JoinInside(folder, std::string_view("a\0/../../x", 10)), std::nullopt);
}

TEST(ReplaceFile, MakesTheFolderAndReplacesTheContentWhole) {
    const TempFolder folder;
    const Path file = folder / "new/folder/record";
    ReplaceFile(file, "first");
    ReplaceFile(file, "second, longer");
    EXPECT_EQ(ReadTextFile(file), "second, longer");
    EXPECT_FALSE(std::filesystem::exists(Path(file) += ".new"));

    // A leftover of an earlier run that was killed while it wrote is no obstacle.
    folder.Write("new/folder/record.new", "half of a");
    ReplaceFile(file, "third", FileAccess::OwnerOnly);
    EXPECT_EQ(ReadTextFile(file), "third");
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The mask keeps the permission bits; 0600 lets only the owner read and write, although the
    // record existed before this call.
    EXPECT_EQ(status.st_mode & 0777, 0600);
}

TEST(ReplaceFile, AFailureNamesThePathAndTheReason) {
    const TempFolder folder;
    // A plain file stands where the folder would have to be, which fails whatever rights the test
    // runs with.
    const Path blocked = folder.Write("plain-file", "x") / "record";
    EXPECT_THAT([&] { ReplaceFile(blocked, "content"); }, ThrowsMessage<Error>(HasSubstr(blocked.string())));
    EXPECT_THAT([&] { ReadFile(folder / "missing"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("missing"), HasSubstr("No such file"))));
}

TEST(FormatValues, FillsItemsAsTheFormatsOfTextTablesExpect) {
    // A negative width pads on the right, and widths count characters: 한국 is six bytes but gets
    // one space to reach 3. The half in 2.25 rounds up to 2.3, and a number format leaves text as
    // it is.
    const struct {
        const char* format;
        Value value;
        const char* text;
    } cases[] = {
        {"{0}", 5, "5"},
        {"{0:D2}", 7, "07"},
        {"{0:D3}", -7, "-007"},
        {"[{0,5}]", "ab", "[   ab]"},
        {"[{0,-5}]", "ab", "[ab   ]"},
        {"[{0,3}]", "한국", "[ 한국]"},
        {"{0:F1}", 2.25, "2.3"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N2}", -1234.5, "-1,234.50"},
        {"{0:P1}", 0.125, "12.5 %"},
        {"{0:X4}", 255, "00FF"},
        {"{0:x}", 255, "ff"},
        {"{0:00.0}", 3.14159, "03.1"},
        {"{0:0.##}", 2.5, "2.5"},
        {"{0:0.##}", 2, "2"},
        {"{0:#,##0}", 1234, "1,234"},
        {"{{{0}}}", 1, "{1}"},
        {"{0:G3}", 3.14159, "3.14"},
        {"{0:D2}", "text", "text"},
    };
    for (const auto& [format, value, text] : cases) EXPECT_EQ(Format(format, value), text) << format;
    EXPECT_EQ(Format("{1} of {0}", "all", 3), "3 of all");
}

TEST(FormatValues, AMalformedFormatOrAMissingValueIsAnError) {
    for (const char* format : {"{1}", "{0", "}", "{a}", "{0,x}", "{0,99999}", "{}", "{-1}"}) {
        EXPECT_THROW(Format(format, 1), Error) << format;
    }
}

} // namespace
} // namespace tarsk::test
