/*
 * Runs the file helpers on real files below the test's own folder and compares the resulting
 * trees. Put lays out the starting files, a FileUtils call changes them, and Content and Tree read
 * back what is there, without going through the code under test. Many helpers answer with false or
 * none on failure while some throw, and the cases pin down which does which. They also fix what
 * stays on disk after a call that failed part of the way, since nothing is rolled back.
 */
#include "client/core/FileUtils.h"

#include "apps/tarsk-pack/Packer.h"
#include "engine/base/Files.h"
#include "tests/client/core/CoreTest.h"

#include <fstream>

namespace tarsk::test {
namespace {

using Mode = FileUtils::FileMode;

class Files : public CoreTest {
protected:
    // Joins with the path operator and returns plain text, so a trailing slash in the argument
    // survives; some copy cases depend on that.
    std::string At(const std::string& relative) const { return (folder / relative).string(); }
    void Put(const std::string& relative, std::string_view content) {
        // An output stream does not create folders, so without this line a nested file would
        // silently not be written.
        std::filesystem::create_directories(std::filesystem::path(At(relative)).parent_path());
        std::ofstream(At(relative), std::ios::binary) << content;
    }
    std::optional<std::string> Content(const std::string& relative) const {
        // None also covers a folder of that name, which lets the tables below state "no file" as
        // an expected result.
        if (!std::filesystem::is_regular_file(At(relative))) return std::nullopt;
        return engine::ReadTextFile(At(relative));
    }
    std::vector<std::string> Tree(const std::string& relative) const { return engine::FilesUnder(At(relative)); }
};

TEST_F(Files, WriteOpensTheFileAsItsModeSays) {
    struct Case {
        Mode mode;
        std::optional<std::string_view> before;
        bool written;
        std::optional<std::string_view> after;
    };
    // "new" is three bytes long, which shows how each mode treats old content: Open and
    // OpenOrCreate write over the start and keep the tail ("new3456789"), Create and Truncate drop
    // it, and Append adds to it. CreateNew refuses an existing file, Open and Truncate refuse a
    // missing one.
    const Case cases[] = {
        {Mode::CreateNew, std::nullopt, true, "new"},
        {Mode::CreateNew, "0123456789", false, "0123456789"},
        {Mode::Create, "0123456789", true, "new"},
        {Mode::Create, std::nullopt, true, "new"},
        {Mode::Open, std::nullopt, false, std::nullopt},
        {Mode::Open, "0123456789", true, "new3456789"},
        {Mode::OpenOrCreate, "0123456789", true, "new3456789"},
        {Mode::OpenOrCreate, std::nullopt, true, "new"},
        {Mode::Truncate, std::nullopt, false, std::nullopt},
        {Mode::Truncate, "0123456789", true, "new"},
        {Mode::Append, "0123456789", true, "0123456789new"},
        {Mode::Append, std::nullopt, true, "new"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a folder of its own that does not exist yet unless Put made it, so a
        // successful Write has to create it.
        const std::string name = fmt::format("dir{}/file", i++);
        if (c.before) Put(name, *c.before);
        EXPECT_EQ(FileUtils::Write(At(name), std::optional<std::string>("new"), c.mode), c.written) << name;
        EXPECT_EQ(Content(name), c.after) << name;
    }
}

TEST_F(Files, WriteRefusesNoDataAndABareName) {
    // No data is refused before the parent folder is made. An empty text is data and gives an
    // empty file.
    EXPECT_FALSE(FileUtils::Write(At("a/none"), std::optional<Bytes>(), Mode::Create));
    EXPECT_FALSE(std::filesystem::exists(At("a")));
    EXPECT_TRUE(FileUtils::Write(At("a/empty"), std::optional<std::string>(""), Mode::Create));
    EXPECT_EQ(Content("a/empty"), "");
    // A bare name has no folder part. That is refused with exactly one line in the log.
    const std::size_t before = Logged().size();
    EXPECT_FALSE(FileUtils::Write("bare-name", std::optional<std::string>("x"), Mode::Create));
    EXPECT_EQ(Logged().size(), before + 1);
    EXPECT_FALSE(std::filesystem::exists("bare-name"));
}

TEST_F(Files, ABuiltInTextIsReadAndAnythingElseIsNoneWithoutALine) {
    // The application is stopped while the package is built and options.package is set, because
    // the built-in resources have to be in place when it starts again.
    Quit();
    Put("game/resources/notes/first.txt", "\xEF\xBB\xBFhello");
    Put("game/resources/item.prefab", R"({"name": "item"})");
    pack::Packer({.games = {folder / "game"}, .out = folder / "out"}).Pack();
    options.package = folder / "out" / "package";
    Start();
    EXPECT_EQ(FileUtils::ReadResourcesText("notes/first.txt"), "hello");
    const std::size_t before = Logged().size();
    // The prefab exists but is no text, so it reads as none, just like the missing name, and
    // neither logs a line.
    EXPECT_EQ(FileUtils::ReadResourcesText("item"), std::nullopt);
    EXPECT_EQ(FileUtils::ReadResourcesText("nothing.txt"), std::nullopt);
    EXPECT_EQ(Logged().size(), before);
}

TEST_F(Files, ReadSkipsAByteOrderMarkAndReportsAMissingFileAsNone) {
    Put("bom.txt", "\xEF\xBB\xBFtext");
    EXPECT_EQ(FileUtils::Read(At("bom.txt")), "text");
    // The raw bytes keep the mark: three bytes of it and four of "text".
    EXPECT_EQ(FileUtils::ReadBytes(At("bom.txt"))->size(), 7u);
    EXPECT_EQ(FileUtils::Read(At("missing.txt")), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("missing.txt")));
}

TEST_F(Files, CopiesJoinTheDestinationByPlainConcatenation) {
    Put("a/x.txt", "x");
    Put("a/sub/y.txt", "y");
    std::vector<std::string> arrived;
    const FileUtils::FilterFunc note = [&](const std::string& path) {
        arrived.push_back(path);
        return true;
    };
    // The last argument is called with the destination path of each copied file, as the list below
    // shows.
    EXPECT_TRUE(FileUtils::CopyDirectory(At("a"), At("b"), nullptr, note));
    EXPECT_THAT(Tree("b"), ElementsAre("sub/y.txt", "x.txt"));
    EXPECT_THAT(arrived, UnorderedElementsAre(At("b/x.txt"), At("b/sub/y.txt")));
    // The source prefix is cut off and the rest appended as it is. With "a/" the rest is "x.txt",
    // so "c/b" becomes "c/bx.txt"; with "a" above it was "/x.txt", which landed inside "b".
    EXPECT_TRUE(FileUtils::CopyDirectory(At("a/"), At("c/b")));
    EXPECT_THAT(Tree("c"), ElementsAre("bsub/y.txt", "bx.txt"));
    EXPECT_THAT(Tree("a"), SizeIs(2));
}

TEST_F(Files, AMissingSourceOrARefusedFolderFailsTheCopy) {
    EXPECT_FALSE(FileUtils::CopyFiles(At("nowhere"), At("made")));
    // The destination folder is made even though the missing source makes the call fail.
    EXPECT_TRUE(std::filesystem::is_directory(At("made")));
    EXPECT_FALSE(FileUtils::CopyDirectory(At("nowhere"), At("made")));

    Put("a/x.txt", "x");
    Put("a/refused/y.txt", "y");
    const FileUtils::FilterFunc refuse = [&](const std::string& path) { return !path.ends_with("refused"); };
    // Refusing a folder fails the whole call, yet the file beside it has been copied and stays.
    EXPECT_FALSE(FileUtils::CopyDirectory(At("a"), At("b"), refuse));
    EXPECT_THAT(Tree("b"), ElementsAre("x.txt"));
}

TEST_F(Files, AMoveReplacesItsTargetAndLeavesTheEmptiedSourceFolders) {
    Put("a/x.txt", "new");
    Put("a/sub/y.txt", "y");
    Put("a/keep.log", "stays");
    Put("b/x.txt", "old");
    // A file the filter turns down is just left in the source; unlike the refused folder above, it
    // does not make the call fail.
    const FileUtils::FilterFunc textOnly = [](const std::string& path) { return !path.ends_with(".log"); };
    EXPECT_TRUE(FileUtils::MoveDirectory(At("a"), At("b"), textOnly));
    EXPECT_EQ(Content("b/x.txt"), "new");
    EXPECT_EQ(Content("b/sub/y.txt"), "y");
    EXPECT_THAT(Tree("a"), ElementsAre("keep.log"));
    EXPECT_TRUE(std::filesystem::is_directory(At("a/sub")));
}

TEST_F(Files, AMoveOntoAFolderFailsAndKeepsBothSides) {
    Put("a/x.txt", "new");
    // The target name is taken by a folder with content, which a file cannot replace.
    Put("b/x.txt/inside", "old");
    EXPECT_FALSE(FileUtils::MoveFiles(At("a"), At("b")));
    EXPECT_EQ(Content("a/x.txt"), "new");
    EXPECT_EQ(Content("b/x.txt/inside"), "old");
}

TEST_F(Files, RenameReplacesTheTextInTheWholePath) {
    Put("d/old_old.txt", "1");
    // Every occurrence is replaced, so both halves of "old_old" change.
    FileUtils::RenameFiles(At("d"), "old", "new");
    EXPECT_THAT(Tree("d"), ElementsAre("new_new.txt"));

    Put("e/old/x.txt", "2");
    // The replacement also reaches folder names: "e/old/x.txt" should go to "e/new/x.txt", but
    // that folder is not made on the way, so the call throws until it exists.
    EXPECT_THROW(FileUtils::RenameFiles(At("e"), "old", "new"), Error);
    std::filesystem::create_directories(At("e/new"));
    FileUtils::RenameFiles(At("e"), "old", "new");
    EXPECT_EQ(Content("e/new/x.txt"), "2");
    EXPECT_THROW(FileUtils::RenameFiles(At("e"), "", "x"), Error);
}

TEST_F(Files, ClearingDeletingAndListing) {
    Put("t/a.txt", "");
    Put("t/b.bin", "");
    Put("t/sub/c.txt", "");
    Put("t/sub/ab.txt", "");
    // The last argument chooses the depth: 0 looks at the folder itself, 1 goes into its
    // subfolders too. "?" stands for exactly one character, so "?.txt" finds "c.txt" but not
    // "ab.txt".
    EXPECT_THAT(FileUtils::GetAllFiles(At("t"), "*.txt", 0), ElementsAre(At("t/a.txt")));
    EXPECT_THAT(FileUtils::GetAllFiles(At("t"), "?.txt", 1), UnorderedElementsAre(At("t/a.txt"), At("t/sub/c.txt")));
    EXPECT_THAT(FileUtils::GetAllFiles(At("t/"), "*b*", 1), UnorderedElementsAre(At("t/b.bin"), At("t/sub/ab.txt")));
    EXPECT_THROW(FileUtils::GetAllFiles(At("none"), "*", 0), Error);

    EXPECT_TRUE(FileUtils::DeleteFile(At("t/a.txt")));
    // Deleting a file that is already gone counts as success, whereas clearing a missing folder
    // below is a failure.
    EXPECT_TRUE(FileUtils::DeleteFile(At("t/a.txt")));
    EXPECT_FALSE(FileUtils::FileExists(At("t/a.txt")));
    EXPECT_TRUE(FileUtils::ClearDirectory(At("t")));
    // Clearing takes subfolders along but keeps the folder itself; DeleteDirectory removes that as
    // well.
    EXPECT_TRUE(std::filesystem::is_empty(At("t")));
    EXPECT_TRUE(FileUtils::DirectoryExists(At("t")));
    EXPECT_FALSE(FileUtils::ClearDirectory(At("none")));
    EXPECT_TRUE(FileUtils::DeleteDirectory(At("t")));
    EXPECT_FALSE(FileUtils::DirectoryExists(At("t")));
    EXPECT_FALSE(FileUtils::FileExists(std::nullopt));
}

} // namespace
} // namespace tarsk::test
