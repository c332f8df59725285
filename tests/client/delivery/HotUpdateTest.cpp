/*
 * Takes clients that run version 1 through updates to version 2 from a local server, and checks
 * after each that the content is wholly one version. A test packs its versions first, then starts
 * the client, checks for an update and runs it. A check answers with the number of files to fetch
 * or a negative code, and a run ends with 100 or a negative code. The tests that loop remove the
 * client's data folder after each round, so that the next one begins from the package alone.
 */
#include "tests/client/delivery/DeliveryTest.h"
#include "tests/support/engine/HttpServer.h"

namespace tarsk::test {
namespace {

using engine::FileStep;
using engine::Path;

class HotUpdate : public DeliveryTest {};

TEST_F(HotUpdate, ChangedFilesAreFetchedInstalledAndPreferredAcrossARestart) {
    const Path v1 = Pack(1);
    // The extra file exists only in version 2, so the update has to add a file as well as replace
    // some.
    const Path v2 = Pack(2, true, {"common/added.txt"});
    StartClient(v1);
    const std::string uri = Serve(v2);
    ASSERT_EQ(RunningVersion(), 1);

    // The three files of each version and the added one make four, and files that the pack itself
    // brings come on top.
    const Answer check = Check(uri);
    // Every file of the list differs but the one that the two versions share exactly, the shader list.
    EXPECT_GT(check.code, 4);
    EXPECT_EQ(Check(uri).code, check.code) << "a second check answers from what the first found";

    const Answer run = Update();
    EXPECT_EQ(run.code, 100);
    ASSERT_FALSE(run.progress.empty());
    // Leaves out the last report, which is the 100. An earlier report of 100 or of an error would
    // mean that the run went on after its end.
    for (std::size_t i = 0; i + 1 < run.progress.size(); ++i) {
        EXPECT_TRUE(run.progress[i] >= 0 && run.progress[i] < 100) << run.progress[i];
    }
    // The new files are read at once, before any restart.
    EXPECT_EQ(RunningVersion(), 2);
    EXPECT_TRUE(UpdateManager::Instance()->Exist("common/space name.txt"));
    EXPECT_EQ(FileUtils::ReadAssetText("common/added.txt"), Text(2, "common/added.txt"));
    // What was fetched into the temporary folder must be gone once it is installed.
    EXPECT_TRUE(engine::FilesUnder(BundleUtils::TempCachePath() + "update/").empty());

    // The package is still that of version 1, so version 2 can only come from the installed files
    // in the data folder.
    Restart(v1);
    EXPECT_EQ(RunningVersion(), 2);
    EXPECT_EQ(Check(uri).code, 0) << "the installed list's signature equals the server's";
}

TEST_F(HotUpdate, TheSameContentOnTheServerNeedsNothing) {
    const Path v1 = Pack(1);
    StartClient(v1);
    EXPECT_EQ(Check(Serve(v1)).code, 0);
}

// Each way a server can fail leaves the installed content as it was, and says so.
TEST_F(HotUpdate, AServerThatFailsLeavesTheContentAsItWas) {
    const Path v1 = Pack(1);
    const Path v2 = Pack(2);
    // One way to fail. A `check` of 0 stands for any positive count, as the exact number is not
    // the point; other values must match exactly. Without a `run` the case ends at the check.
    struct Case {
        std::string name;
        std::function<void(HttpServer&)> routes;
        int check;
        std::optional<int> run;
    };
    const auto file = [&](const std::string& path) { return engine::ToText(engine::ReadFile(v2 / "server" / path)); };
    const auto serveAll = [&](HttpServer& http, const std::function<std::string(const std::string&)>& alter) {
        // `alter` is copied into the handler, while `v2` is held by reference and has to outlive
        // the server.
        http.Get(R"(/update/(.*))", [&, alter](const httplib::Request& request, httplib::Response& reply) {
            const std::string path = request.matches[1];
            // `alter` is called only for files that the version really has; other paths get a
            // plain 404.
            if (!std::filesystem::exists(v2 / "server/update" / path)) {
                reply.status = 404;
                return;
            }
            reply.set_content(alter(path), "application/octet-stream");
        });
    };
    const std::vector<Case> cases = {
        {"an error page for the signature",
         [&](HttpServer& http) {
             // This is the only route, so the check has to stop at the signature without needing
             // the list.
             http.Get("/update/filesign", [](const httplib::Request&, httplib::Response& reply) {
                 reply.status = 503;
                 reply.set_content("<html>busy</html>", "text/html");
             });
         },
         -1, std::nullopt},
        {"a signature bundle that is none",
         [&](HttpServer& http) {
             // The status is 200, so only the content shows that this is no bundle. That gives -2,
             // where a failed request gives -1.
             http.Get("/update/filesign", [](const httplib::Request&, httplib::Response& reply) {
                 reply.set_content("<html>welcome to the hotel network</html>", "text/html");
             });
         },
         -2, std::nullopt},
        {"a list that its signature does not sign",
         [&](HttpServer& http) {
             serveAll(http, [&](const std::string& path) {
                 // The forged text is wrapped in a proper bundle, so it opens without trouble and
                 // the check fails only when the signature is compared with the genuine list.
                 const std::string forged(128, '0');
                 return path == "filesign"
                            ? engine::ToText(engine::BundleFile::Write("filesign", engine::AsBytes(forged)))
                            : file("update/" + path);
             });
         },
         -7, std::nullopt},
        {"a flipped byte in a file",
         [&](HttpServer& http) {
             serveAll(http, [&](const std::string& path) {
                 std::string bytes = file("update/" + path);
                 // Flips the lowest bit of the last byte but one. The length stays the same, so a
                 // comparison of sizes would not notice it.
                 if (path == "common/note.txt") bytes[bytes.size() - 2] ^= 1;
                 return bytes;
             });
         },
         0, -1},
        {"an error page for a file",
         [&](HttpServer& http) {
             // Registered before the catch-all below, because httplib takes the first route that
             // matches.
             http.Get("/update/common/more/deep.txt", [](const httplib::Request&, httplib::Response& reply) {
                 // The run reports the HTTP status negated, here as -404.
                 reply.status = 404;
                 reply.set_content("<html>not here</html>", "text/html");
             });
             serveAll(http, [&](const std::string& path) { return file("update/" + path); });
         },
         0, -404},
        {"a cut connection for a file",
         [&](HttpServer& http) {
             http.Get("/update/common/note.txt", [](const httplib::Request&, httplib::Response& reply) {
                 // Promises more than it sends.
                 reply.set_content_provider(1000, "a/b", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                     sink.write("part", 4);
                     return false;
                 });
             });
             serveAll(http, [&](const std::string& path) { return file("update/" + path); });
         },
         0, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StartClient(v1);
        HttpServer http;
        test.routes(http);
        http.Start();
        const Answer check = Check(http.Url("/"));
        if (test.check != 0) {
            EXPECT_EQ(check.code, test.check);
        } else {
            EXPECT_GT(check.code, 0);
        }
        if (test.run) {
            EXPECT_EQ(Update().code, *test.run);
        }
        TakeErrors();
        // Looked at both before and after a restart, since a half-made installation might take
        // effect only at the next start.
        EXPECT_EQ(RunningVersion(), 1);
        Restart(v1);
        EXPECT_EQ(RunningVersion(), 1);
        Quit();
        std::filesystem::remove_all(options.data);
    }
}

TEST_F(HotUpdate, AListThatNamesAPathOutsideTheFolderOrOverItsOwnFilesWritesNothingThere) {
    // Both versions are packed without a key, so a rewritten list is not turned away for its
    // signature and the paths themselves are put to the test.
    const Path v1 = Pack(1, false);
    const Path v2 = Pack(2, false);
    const std::string evil = "evil bytes";
    // The first path climbs out of the folder, and the other two would overwrite files that the
    // updater keeps for itself.
    for (const std::string_view hostile : {"../../escaped.txt", "updatedfiles.txt", "filesign"}) {
        SCOPED_TRACE(hostile);
        StartClient(v1);
        // An unsigned list that a hostile server rewrote.
        HttpServer http;
        http.Get(R"(/update/(.*))", [&](const httplib::Request& request, httplib::Response& reply) {
            const std::string path = request.matches[1];
            if (path == "filelist") {
                // Doubled braces print as single ones. The first round yields
                // {"../../escaped.txt": ["x", 10]}, where 10 is the true length of the bytes
                // served, so the size gives no reason to refuse the file.
                const std::string list = fmt::format(R"({{"{}": ["x", {}]}})", hostile, evil.size());
                reply.set_content(engine::ToText(engine::BundleFile::Write("filelist", engine::AsBytes(list))), "a/b");
            } else if (path == "filesign") {
                // This signature differs from the installed one, so the check goes on to read the
                // list and does not answer 0.
                reply.set_content(engine::ToText(engine::ReadFile(v2 / "server/update/filesign")), "a/b");
            } else {
                reply.set_content(evil, "a/b");
            }
        });
        http.Start();
        // The check merely counts the entry. The path is refused by the run, with -3.
        EXPECT_EQ(Check(http.Url("/")).code, 1);
        EXPECT_EQ(Update().code, -3);
        TakeErrors();
        // Searches the whole test folder, so the bytes are found wherever a path might have led
        // them.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Root())) {
            if (entry.is_regular_file()) {
                EXPECT_NE(engine::ReadTextFile(entry.path()), evil) << entry.path();
            }
        }
        Restart(v1);
        EXPECT_EQ(RunningVersion(), 1);
        Quit();
        std::filesystem::remove_all(options.data);
    }
}

// Runs once for each way of stopping.
class Interrupted : public DeliveryTest, public WithParamInterface<Stop> {};

TEST_P(Interrupted, AnUpdateStoppedAtAnyFileOperationLeavesOneVersionAndALaterOneSucceeds) {
    const Path v1 = Pack(1);
    const Path v2 = Pack(2);
    // Set by `prepare` and read again by `retry`: the server of a round stays up while the client
    // restarts.
    std::string uri;
    StopAtEveryFileOperation(GetParam(), v1,
                             {.prepare =
                                  [&] {
                                      uri = Serve(v2);
                                      // A failed ASSERT leaves only this lambda. The loop that
                                      // calls it looks for a fatal failure afterwards and stops
                                      // there.
                                      ASSERT_GT(Check(uri).code, 0);
                                  },
                              .install = [&] { Update(); },
                              .retry =
                                  [&] {
                                      // What the stopped run fetched counts as present, so the check may find
                                      // nothing left to fetch.
                                      ASSERT_GE(Check(uri).code, 0);
                                      // The run must end with 100 even when the check has found 0
                                      // files to fetch, since fetched files may still have to be
                                      // installed.
                                      EXPECT_EQ(Update().code, 100);
                                      EXPECT_EQ(RunningVersion(), 2);
                                  }});
}

// NameOf uses the value of each Stop as an index into its names, so a new value needs a name there
// as well as a place in this list.
INSTANTIATE_TEST_SUITE_P(Stops, Interrupted, Values(Stop::Kill, Stop::Failure, Stop::FullDisk), NameOf);

} // namespace
} // namespace tarsk::test
