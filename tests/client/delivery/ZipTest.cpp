/*
 * Packs and unpacks a small folder with the client's zip code and uses the zip, unzip and zipinfo
 * programs as the other side, so neither direction is checked only against itself. Each test
 * starts from the same three files under "a" and writes its archives and output beside them.
 * Extractions on a thread report through a callback or a finished state, and tests read their
 * results only after that. The last test covers the digest of a JSON file.
 */
#include "client/content/pack/UnzipUtil.h"
#include "client/content/pack/ZipUtils.h"
#include "tests/client/delivery/DeliveryTest.h"

#include <fstream>
#include <latch>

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

    // Gives the entry names in archive order, one to a line, so a comparison also checks the
    // order. The shell is there for the redirection into a file.
    std::string Listing(const Path& archive) {
        const Path list = folder / "listing.txt";
        RunProgramIn(folder.Root(), "sh", {"-c", fmt::format("zipinfo -1 {} > {}", archive.string(), list.string())});
        return engine::ReadTextFile(list);
    }

    bool Warned(std::string_view text) {
        return std::ranges::any_of(Logged(), [&](const std::string& line) { return engine::Contains(line, text); });
    }
};

/// Records what an extraction on a thread of its own reports, and can hold it before each entry.
class Recorder : public ZipUtils::UnzipCallback {
public:
    bool OnPreUnzip(const ZipUtils::Entry& /*entry*/) override {
        // A latch stays open once its count reaches zero, so a single count_down releases this
        // entry and all later ones. With no latch set, nothing waits.
        if (hold) hold->wait();
        return true;
    }
    void OnPostUnzip(const ZipUtils::Entry& entry) override { written.push_back(entry.name); }
    void OnFinished(bool result) override {
        results.push_back(result);
        finished = true;
    }

    std::latch* hold = nullptr;
    // Filled on the extraction's thread without a lock; tests read it after joining that thread.
    std::vector<std::string> written;
    std::vector<bool> results;
    std::atomic<bool> finished = false;
};

TEST_F(Archives, AFolderArchivedWithAPasswordIsReadByUnzipAndOneOfZipIsReadBack) {
    const Path ours = folder / "ours.zip";
    ASSERT_TRUE(ZipUtils::Zip({(folder / "a").string()}, ours.string(), "s3cret"));
    // Zip keeps the name of the source folder in front of each entry, and without a filter the
    // .meta file goes in too.
    EXPECT_EQ(Listing(ours), "a/\na/x.txt\na/sub/\na/sub/y.txt\na/sub/y.txt.meta\n");
    EXPECT_EQ(RunProgramIn(folder.Root(), "unzip", {"-qtP", "s3cret", ours.string()}), 0);
    // unzip's -t tests the entries without writing them, so the exit status alone tells whether
    // the password fits.
    EXPECT_NE(RunProgramIn(folder.Root(), "unzip", {"-qtP", "wrong", ours.string()}), 0);

    const Path theirs = folder / "theirs.zip";
    ASSERT_EQ(RunProgramIn(folder / "a", "zip", {"-qrP", "s3cret", theirs.string(), "."}), 0);
    EXPECT_FALSE(ZipUtils::UnzipFile(theirs.string(), (folder / "wrong").string(), "nope"));
    ASSERT_TRUE(ZipUtils::UnzipFile(theirs.string(), (folder / "out").string(), "s3cret"));
    EXPECT_EQ(engine::ReadTextFile(folder / "out/sub/y.txt"), std::string(5000, 'y'));
    const Bytes bytes = engine::ReadFile(theirs);
    // The same archive again, this time from memory and not from a path.
    ASSERT_TRUE(ZipUtils::UnzipFile(ByteView(bytes), (folder / "again").string(), "s3cret"));
    EXPECT_EQ(engine::ReadTextFile(folder / "again/x.txt"), "ex");
    TakeErrors();
}

TEST_F(Archives, TheContentOfAFolderLeavesOutFilteredFilesAndAFailureRemovesThePartialArchive) {
    const Path archive = folder / "content.zip";
    ASSERT_TRUE(ZipUtils::ZipEx((folder / "a").string(), archive.string(), {"nothing-matches"}));
    // The filter given matches no file here, yet sub/y.txt.meta is absent: ZipEx leaves it out by
    // itself. Names start below the source folder, without the "a/" that Zip writes.
    EXPECT_EQ(Listing(archive), "x.txt\nsub/\nsub/y.txt\n");

    const Path failed = folder / "failed.zip";
    // The first source is valid and the second is missing, so the failure can come after entries
    // have been written; the file must be gone all the same.
    EXPECT_FALSE(ZipUtils::Zip({(folder / "a").string(), (folder / "missing").string()}, failed.string()));
    EXPECT_FALSE(std::filesystem::exists(failed));
    TakeErrors();
}

TEST_F(Archives, AnEntryOutsideTheFolderIsNotWritten) {
    std::filesystem::create_directories(folder / "deep/sub");
    folder.Write("deep/sub/x.txt", "climber");
    const Path archive = folder / "climb.zip";
    // Both names lead to the same file, which gives one climbing entry and one plain entry with
    // the text "climber".
    ASSERT_EQ(RunProgramIn(folder / "deep/sub", "zip", {"-q", archive.string(), "../sub/x.txt", "x.txt"}), 0);
    // Where the climbing entry would land from "deep/out".
    folder.Write("deep/sub/x.txt", "original");
    // From deep/out, "../sub/x.txt" leads to deep/sub/x.txt, whose text was changed so that an
    // overwrite would show. UnzipFile skips that entry and still succeeds, whereas UnzipJob
    // rejects such an archive as a whole.
    ASSERT_TRUE(ZipUtils::UnzipFile(archive.string(), (folder / "deep/out").string()));
    EXPECT_EQ(engine::FilesUnder(folder / "deep/out"), std::vector<std::string>{"x.txt"});
    EXPECT_EQ(engine::ReadTextFile(folder / "deep/sub/x.txt"), "original");
    TakeErrors();
}

TEST_F(Archives, AnExtractionOnItsOwnThreadSaysWhenItHasFinishedAndHowItWent) {
    const Path archive = folder / "a.zip";
    ASSERT_TRUE(ZipUtils::ZipEx((folder / "a").string(), archive.string(), {}));
    UnzipUtil good(archive.string(), (folder / "good").string());
    // Takes the bytes of an archive, not a path; these four are no zip. Both objects begin their
    // work on construction, as no start call follows.
    UnzipUtil bad(Bytes{'n', 'o', 'p', 'e'}, (folder / "bad").string());
    ASSERT_TRUE(StepUntil([&] { return good.IsFinished() && bad.IsFinished(); }));
    EXPECT_TRUE(good.IsSuccessful());
    EXPECT_EQ(good.Progress(), 1.0f);
    EXPECT_EQ(engine::ReadTextFile(folder / "good/sub/y.txt"), std::string(5000, 'y'));
    EXPECT_FALSE(bad.IsSuccessful());
    TakeErrors();
}

TEST_F(Archives, ListedPathsKeepTheirPlaceUnderTheSourceFolder) {
    folder.Write("a/more/deep/z.txt", "zed");
    const Path archive = folder / "listed.zip";
    // The backslash becomes a slash in the entry name, a listed folder brings its content along,
    // and a missing file costs only a warning.
    ASSERT_TRUE(ZipUtils::ZipExt({"sub\\y.txt", "x.txt", "gone.txt", "more/deep/"}, archive.string(),
                                 (folder / "a").string() + "/", "pw"));
    EXPECT_EQ(Listing(archive), "sub/y.txt\nx.txt\nmore/deep/\nmore/deep/z.txt\n");
    EXPECT_TRUE(Warned(fmt::format("文件或目录不存在: {}", (folder / "a/gone.txt").string())));
    ASSERT_EQ(RunProgramIn(folder.Root(), "unzip", {"-qP", "pw", archive.string(), "-d", "out"}), 0);
    EXPECT_EQ(engine::ReadTextFile(folder / "out/x.txt"), "ex");
    EXPECT_EQ(engine::ReadTextFile(folder / "out/more/deep/z.txt"), "zed");

    // A folder that the callback refuses is left out whole, and the archive is still made.
    struct RefuseSub : ZipUtils::ZipCallback {
        // Folder entries are named with a trailing slash, so "sub/" matches the folder alone;
        // refusing it also drops sub/y.txt.
        bool OnPreZip(const ZipUtils::Entry& entry) override { return entry.name != "sub/"; }
        void OnFinished(bool result) override { results.push_back(result); }
        std::vector<bool> results;
    } refuse;
    const Path refused = folder / "refused.zip";
    ASSERT_TRUE(ZipUtils::ZipEx((folder / "a").string(), refused.string(), {}, std::nullopt, &refuse));
    EXPECT_EQ(Listing(refused), "x.txt\nmore/\nmore/deep/\nmore/deep/z.txt\n");
    EXPECT_EQ(refuse.results, std::vector<bool>{true});

    const Path climbing = folder / "climbing.zip";
    // Unlike the missing file above, a path that leaves the source folder fails the whole call,
    // and no archive stays behind although x.txt was fine.
    EXPECT_FALSE(ZipUtils::ZipExt({"x.txt", "../package"}, climbing.string(), (folder / "a").string()));
    EXPECT_FALSE(std::filesystem::exists(climbing));
    TakeErrors();
}

TEST_F(Archives, AStreamIsExtractedOnAThreadOfItsOwnThatStopsWhenAsked) {
    const Path archive = folder / "theirs.zip";
    ASSERT_EQ(RunProgramIn(folder / "a", "zip", {"-qrP", "pw", archive.string(), "x.txt", "sub"}), 0);

    Recorder whole;
    // The stream is handed over to the call, but the recorder is passed as a plain pointer and has
    // to live until the thread is joined.
    std::jthread thread = ZipUtils::UnzipFileInThread(std::make_unique<std::ifstream>(archive, std::ios::binary),
                                                      (folder / "whole").string(), "pw", &whole);
    thread.join();
    // Only files are reported as written, not the entry for the folder "sub/". The .meta file is
    // here because the zip program made this archive and does not leave it out.
    EXPECT_THAT(whole.written, UnorderedElementsAre("x.txt", "sub/y.txt", "sub/y.txt.meta"));
    EXPECT_EQ(whole.results, std::vector<bool>{true});
    EXPECT_EQ(engine::ReadTextFile(folder / "whole/sub/y.txt"), std::string(5000, 'y'));

    std::latch first(1);
    Recorder stopped;
    stopped.hold = &first;
    thread = ZipUtils::UnzipFileInThread(std::make_unique<std::ifstream>(archive, std::ios::binary),
                                         (folder / "stopped").string(), "pw", &stopped);
    // The stop is requested while the latch still holds the extraction before its first entry. In
    // the reverse order the thread could finish all entries before the request came.
    thread.request_stop();
    first.count_down();
    thread.join();
    EXPECT_EQ(stopped.results, std::vector<bool>{false});
    // Allows for the entry that was already under way when the stop was noticed.
    EXPECT_LE(stopped.written.size(), 1U);

    Recorder wrong;
    ZipUtils::UnzipFileInThread(std::make_unique<std::ifstream>(archive, std::ios::binary), (folder / "wrong").string(),
                                "nope", &wrong)
        .join();
    EXPECT_EQ(wrong.results, std::vector<bool>{false});
    Recorder none;
    // Without a stream no thread is started, but the callback still hears one false, so a caller
    // that waits for the end gets it.
    EXPECT_FALSE(ZipUtils::UnzipFileInThread(nullptr, (folder / "none").string(), {}, &none).joinable());
    EXPECT_EQ(none.results, std::vector<bool>{false});

    std::ifstream stream(archive, std::ios::binary);
    // This overload reads the caller's stream and extracts before it returns.
    ASSERT_TRUE(ZipUtils::UnzipFile(stream, (folder / "here").string(), "pw"));
    EXPECT_EQ(engine::ReadTextFile(folder / "here/x.txt"), "ex");
    TakeErrors();
}

TEST_F(Archives, ALinkInAnArchiveIsNotWritten) {
    std::filesystem::create_symlink("/etc/hostname", folder / "a/link");
    const Path archive = folder / "links.zip";
    // -y stores the link as a link and not as the content of its target.
    ASSERT_EQ(RunProgramIn(folder / "a", "zip", {"-qy", archive.string(), "link", "x.txt"}), 0);
    ASSERT_TRUE(ZipUtils::UnzipFile(archive.string(), (folder / "out").string()));
    // is_symlink looks at the link itself while exists follows it, so a link with a missing target
    // would be caught only by the first check.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "out/link"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out/link"));
    EXPECT_EQ(engine::ReadTextFile(folder / "out/x.txt"), "ex");
    TakeErrors();
}

TEST_F(Archives, AListIsDigestedAsItsJsonObjectNotAsItsSpacing) {
    folder.Write("spaced.json", "{\n  \"b\": [2, 3],\r\n  \"a\": \"x y\"\n}\n");
    // The digest of {"b":[2,3],"a":"x y"}, by md5sum.
    EXPECT_EQ(ZipUtils::caculatMd5((folder / "spaced.json").string()), "802ce62ee3f387b5a5bb08668a5c3033");
    folder.Write("list.json", "[1, 2]");
    // An array is valid JSON but no object, so it gets an empty digest, just as a missing file
    // does.
    EXPECT_EQ(ZipUtils::caculatMd5((folder / "list.json").string()), "");
    EXPECT_EQ(ZipUtils::caculatMd5((folder / "missing.json").string()), "");
    TakeErrors();
}

} // namespace
} // namespace tarsk::test
