#pragma once

#include "apps/tarsk-pack/Packer.h"
#include "apps/tarsk-services/ContentServer.h"
#include "client/bindings/Bindings.h"
#include "client/content/BundleManager.h"
#include "client/content/BundleUtils.h"
#include "client/content/download/DownloadManager.h"
#include "client/content/update/ContentInstaller.h"
#include "client/content/update/UpdateManager.h"
#include "client/core/FileUtils.h"
#include "client/core/GameManager.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "tests/client/delivery/Faults.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"
#include "tests/support/engine/SigningKey.h"

#include <functional>

namespace tarsk::test {

/// Two versions of one small game, packed by the content build: the client runs the first from its package, and the
/// content server holds the second. Every file of a version names the version, so a look at the files shows whether
/// the client runs wholly one or the other.
class DeliveryTest : public EngineTest {
protected:
    static constexpr std::string_view kKeys = R"({"keys": {
        "card": "c4rdk3yc4rdk3yc4rdk3yc4rdk3yc4rd", "script": "scr1ptk3yscr1ptk3yscr1ptk3yscr1p",
        "nameMask": 90, "derivation": "a key-derivation text of forty-three bytes."}})";
    /// The files of each version, by their paths in the content.
    static inline const std::vector<std::string> kFiles = {"common/note.txt", "common/more/deep.txt",
                                                           "common/space name.txt"};

    DeliveryTest() { RegisterBindings(); }

    /// The packer uses the engine itself, so the client starts only once the versions are packed.
    void SetUp() override {}

    void TearDown() override {
        engine::SetFileFault(nullptr);
        EngineTest::TearDown();
    }

    /// Packs version `version` of the game into "v<version>/".
    engine::Path Pack(int version, bool sign = true, const std::vector<std::string>& extra = {}, bool onBase = false) {
        const engine::Path game = folder / fmt::format("game{}", version);
        if (!onBase) folder.Write(game.lexically_relative(folder.Root()) / "settings.json", kKeys);
        for (const std::string& file : kFiles) {
            folder.Write(game.lexically_relative(folder.Root()) / "content" / file, Text(version, file));
        }
        for (const std::string& file : extra) {
            folder.Write(game.lexically_relative(folder.Root()) / "content" / file, Text(version, file));
        }
        const engine::Path out = folder / fmt::format("v{}", version);
        if (sign && !key_) key_ = MakeSigningKey(folder / "key.pem");
        std::vector<engine::Path> games = {game};
        // The base game brings the scripts that a boot runs, and the font of the pack's panel.
        if (onBase) games.insert(games.begin(), SourceFolder() / "games/base");
        pack::Packer({.games = games, .out = out, .signingKey = sign ? key_ : std::nullopt}).Pack();
        return out;
    }

    static std::string Text(int version, const std::string& file) { return fmt::format("{} of v{}", file, version); }

    /// Starts the client on the first version's package, with the boot object, the record and the managers.
    void StartClient(const engine::Path& package) {
        options.package = package / "package";
        Start();
        SceneObject& object = SceneObject::Create("GameManager");
        object.AddComponent<GameManager>();
        UpdateManager::Instance()->Init({});
        object.AddComponent<BundleManager>().Init();
        object.AddComponent<DownloadManager>().Init();
    }

    /// Quits and starts again on the same data, as a player's next start does.
    void Restart(const engine::Path& package) {
        Quit();
        StartClient(package);
    }

    /// The version that every file of the content comes from, or -1 for a mix.
    int RunningVersion() {
        std::set<int> versions;
        for (const std::string& file : kFiles) {
            const std::optional<std::string> text = FileUtils::ReadAssetText(file);
            int found = 0;
            for (int version = 1; version <= 3; ++version) {
                if (text == Text(version, file)) found = version;
            }
            versions.insert(found);
        }
        return versions.size() == 1 ? *versions.begin() : -1;
    }

    /// Serves a version's server folder.
    std::string Serve(const engine::Path& version) {
        server_.emplace((version / "server").string());
        return fmt::format("http://127.0.0.1:{}/", server_->Port());
    }

    struct Answer {
        int code = 0;
        float size = 0;
        int calls = 0;
        std::vector<int> progress;
    };

    Answer Check(const std::string& uri) {
        UpdateManager& update = *UpdateManager::Instance();
        update.SetUpdateUri(uri + "update");
        Answer answer;
        update.CheckUpdate([&](int code, float size) {
            answer.code = code;
            answer.size = size;
            ++answer.calls;
        });
        EXPECT_TRUE(StepUntil([&] { return answer.calls > 0; }));
        return answer;
    }

    /// Runs an update to its end: the last report.
    Answer Update() {
        Answer answer;
        bool ended = false;
        UpdateManager::Instance()->BeginHotUpdate([&](int code, float size) {
            answer.code = code;
            answer.size = size;
            ++answer.calls;
            answer.progress.push_back(code);
            ended = !UpdateManager::Instance()->IsUpdating();
        });
        EXPECT_TRUE(StepUntil([&] { return ended; }));
        return answer;
    }

    /// A run that installs the second version into a client of the first.
    struct Installation {
        /// Puts the second version within the client's reach, once it has started.
        std::function<void()> prepare;
        /// The run that is stopped.
        std::function<void()> install;
        /// A run without faults on a client that still runs the first version; it ends with the second running.
        std::function<void()> retry;
    };

    /// Stops the installation at every file operation of its run in turn: after a restart the client runs wholly the
    /// old content or wholly the new, and a run without faults then brings the new.
    void StopAtEveryFileOperation(Stop stop, const engine::Path& v1, const Installation& run) {
        bool reachedTheEnd = false;
        int newSeen = 0;
        for (int at = 1; !reachedTheEnd && at < 200; ++at) {
            SCOPED_TRACE(fmt::format("stopped at operation {}", at));
            StartClient(v1);
            run.prepare();
            if (HasFatalFailure()) return;
            {
                const Faults faults(stop, at);
                run.install();
                reachedTheEnd = !faults.Reached();
            }
            TakeErrors();
            Restart(v1);
            const int running = RunningVersion();
            EXPECT_TRUE(running == 1 || running == 2) << "a mix of versions";
            newSeen += running == 2 ? 1 : 0;
            if (running == 1) {
                run.retry();
                Restart(v1);
                EXPECT_EQ(RunningVersion(), 2);
            }
            EXPECT_FALSE(ContentInstaller(BundleUtils::UpdateDataPath()).IsPending());
            TakeErrors();
            Quit();
            std::filesystem::remove_all(options.data);
        }
        EXPECT_TRUE(reachedTheEnd) << "the run has more file operations than the test tries";
        EXPECT_GT(newSeen, 0);
    }

    std::optional<engine::Path> key_;
    std::optional<services::ContentServer> server_;
};

} // namespace tarsk::test
