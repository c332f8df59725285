#include "client/content/pack/UnzipUtil.h"
#include "client/content/pack/ZipUtils.h"
#include "tests/client/delivery/DeliveryTest.h"

namespace tarsk::test {
namespace {

using engine::Path;

class Archives : public DeliveryTest {
protected:
    void SetUp() override {
        folder.Write("a/x.txt", "ex");
        folder.Write("a/sub/y.txt", std::string(5000, 'y'));
        folder.Write("a/sub/y.txt.meta", "meta");
        options.package = folder / "package";
        Start();
    }

    std::string Listing(const Path& archive) {
        const Path list = folder / "listing.txt";
        RunProgramIn(folder.Root(), "sh", {"-c", fmt::format("zipinfo -1 {} > {}", archive.string(), list.string())});
        return engine::ReadTextFile(list);
    }
};

TEST_F(Archives, AFolderArchivedWithAPasswordIsReadByUnzipAndOneOfZipIsReadBack) {
    const Path ours = folder / "ours.zip";
    ASSERT_TRUE(ZipUtils::Zip({(folder / "a").string()}, ours.string(), "s3cret"));
    EXPECT_EQ(Listing(ours), "a/\na/x.txt\na/sub/\na/sub/y.txt\na/sub/y.txt.meta\n");
    EXPECT_EQ(RunProgramIn(folder.Root(), "unzip", {"-qtP", "s3cret", ours.string()}), 0);
    EXPECT_NE(RunProgramIn(folder.Root(), "unzip", {"-qtP", "wrong", ours.string()}), 0);

    const Path theirs = folder / "theirs.zip";
    ASSERT_EQ(RunProgramIn(folder / "a", "zip", {"-qrP", "s3cret", theirs.string(), "."}), 0);
    EXPECT_FALSE(ZipUtils::UnzipFile(theirs.string(), (folder / "wrong").string(), "nope"));
    ASSERT_TRUE(ZipUtils::UnzipFile(theirs.string(), (folder / "out").string(), "s3cret"));
    EXPECT_EQ(engine::ReadTextFile(folder / "out/sub/y.txt"), std::string(5000, 'y'));
    const Bytes bytes = engine::ReadFile(theirs);
    ASSERT_TRUE(ZipUtils::UnzipFile(ByteView(bytes), (folder / "again").string(), "s3cret"));
    EXPECT_EQ(engine::ReadTextFile(folder / "again/x.txt"), "ex");
    TakeErrors();
}

TEST_F(Archives, TheContentOfAFolderLeavesOutFilteredFilesAndAFailureRemovesThePartialArchive) {
    const Path archive = folder / "content.zip";
    ASSERT_TRUE(ZipUtils::ZipEx((folder / "a").string(), archive.string(), {"nothing-matches"}));
    EXPECT_EQ(Listing(archive), "x.txt\nsub/\nsub/y.txt\n");

    const Path failed = folder / "failed.zip";
    EXPECT_FALSE(ZipUtils::Zip({(folder / "a").string(), (folder / "missing").string()}, failed.string()));
    EXPECT_FALSE(std::filesystem::exists(failed));
    TakeErrors();
}

TEST_F(Archives, AnEntryOutsideTheFolderIsNotWritten) {
    std::filesystem::create_directories(folder / "deep/sub");
    folder.Write("deep/sub/x.txt", "climber");
    const Path archive = folder / "climb.zip";
    ASSERT_EQ(RunProgramIn(folder / "deep/sub", "zip", {"-q", archive.string(), "../sub/x.txt", "x.txt"}), 0);
    // Where the climbing entry would land from "deep/out".
    folder.Write("deep/sub/x.txt", "original");
    ASSERT_TRUE(ZipUtils::UnzipFile(archive.string(), (folder / "deep/out").string()));
    EXPECT_EQ(engine::FilesUnder(folder / "deep/out"), std::vector<std::string>{"x.txt"});
    EXPECT_EQ(engine::ReadTextFile(folder / "deep/sub/x.txt"), "original");
    TakeErrors();
}

TEST_F(Archives, AnExtractionOnItsOwnThreadSaysWhenItHasFinishedAndHowItWent) {
    const Path archive = folder / "a.zip";
    ASSERT_TRUE(ZipUtils::ZipEx((folder / "a").string(), archive.string(), {}));
    UnzipUtil good(archive.string(), (folder / "good").string());
    UnzipUtil bad(Bytes{'n', 'o', 'p', 'e'}, (folder / "bad").string());
    ASSERT_TRUE(StepUntil([&] { return good.IsFinished() && bad.IsFinished(); }));
    EXPECT_TRUE(good.IsSuccessful());
    EXPECT_EQ(good.Progress(), 1.0f);
    EXPECT_EQ(engine::ReadTextFile(folder / "good/sub/y.txt"), std::string(5000, 'y'));
    EXPECT_FALSE(bad.IsSuccessful());
    TakeErrors();
}

} // namespace
} // namespace tarsk::test
