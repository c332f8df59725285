/*
 * Checks that stored preferences survive the end of a run and a kill after a pause or in the
 * middle of a save, and that a damaged file is set aside. Most tests store values, quit and start
 * the application again, so what they read comes from the file and not from memory. The last test
 * works without the application: it forks a child that saves one version after another, kills it
 * and examines the file left behind.
 */
#include "tests/support/engine/EngineTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace tarsk::test {
namespace {

using namespace engine;

class PreferenceStore : public EngineTest {
protected:
    Path File() const { return options.data / "preferences"; }
    static Preferences& Store() { return Preferences::Current(); }
};

TEST_F(PreferenceStore, ValuesOfEachTypeComeBackInTheNextRun) {
    // The length is given since the text starts with a zero byte and would otherwise be empty.
    const std::string bytes("\0\xff\xfe text", 8);
    Store().SetInt("coins", -42);
    Store().SetFloat("volume", 0.25f);
    Store().SetString("name", "玩家");
    Store().SetString("raw", bytes);
    Store().SetString("gone", "soon");
    Store().DeleteKey("gone");
    Quit();
    Start();
    EXPECT_EQ(Store().GetInt("coins"), -42);
    EXPECT_EQ(Store().GetFloat("volume"), 0.25f);
    EXPECT_EQ(Store().GetString("name"), "玩家");
    EXPECT_EQ(Store().GetString("raw"), bytes);
    EXPECT_FALSE(Store().HasKey("gone"));
    EXPECT_EQ(Store().GetInt("name", 7), 7) << "another type reads as absent";
    EXPECT_EQ(Store().GetString("missing", "fallback"), "fallback");

    Store().DeleteAll();
    Quit();
    Start();
    EXPECT_FALSE(Store().HasKey("coins"));
}

TEST_F(PreferenceStore, APauseSavesThemSoThatAKillAfterwardsLosesNothing) {
    Store().SetInt("level", 3);
    application->SetPaused(true);
    // Read while still paused, so these bytes come from the pause and not from the quit, by which
    // time the level is 4.
    const std::string saved = ReadTextFile(File());
    application->SetPaused(false);
    Store().SetInt("level", 4);
    Quit();
    // As if the process had been killed during the pause: the quit did not happen.
    ReplaceFile(File(), saved);
    Start();
    EXPECT_EQ(Store().GetInt("level"), 3);
}

TEST_F(PreferenceStore, WhatTheQuitAndDestroyStepsStoreIsSaved) {
    class StoresOnTheWayOut final : public Component {
        void OnApplicationQuit() override { Preferences::Current().SetString("quit", "yes"); }
        void OnDestroy() override { Preferences::Current().SetString("destroyed", "yes"); }
    };
    SceneObject::Create("keeper").AddComponent<StoresOnTheWayOut>();
    Quit();
    Start();
    EXPECT_EQ(Store().GetString("quit"), "yes");
    EXPECT_EQ(Store().GetString("destroyed"), "yes");
}

TEST_F(PreferenceStore, StoringWhatIsStoredAlreadyWritesNothing) {
    Store().SetInt("sound", 1);
    Store().SetFloat("volume", 0.5f);
    Quit();
    // Equal content would not show a rewrite, so the identity of the file is compared.
    const ino_t written = FileIdentity(File());
    Start();
    // What a game stores at every start, as it was.
    Store().SetInt("sound", 1);
    Store().SetFloat("volume", 0.5f);
    Quit();
    EXPECT_EQ(FileIdentity(File()), written);

    Start();
    Store().SetInt("fresh", 0);
    Store().SetFloat("sound", 1);
    Quit();
    Start();
    EXPECT_TRUE(Store().HasKey("fresh")) << "a new key is stored even with the value that an absent one reads as";
    EXPECT_EQ(Store().GetFloat("sound"), 1.0f) << "a value of another type is a change";
}

TEST_F(PreferenceStore, AFileThatCannotBeReadIsSetAsideAndTheStoreStartsEmpty) {
    Store().SetInt("kept", 1);
    Quit();
    const std::string good = ReadTextFile(File());
    // Foreign text, a file short of its last byte, and a good start followed by four wrong bytes.
    for (const std::string& damaged : {std::string("not preferences at all"), good.substr(0, good.size() - 1),
                                       good.substr(0, 8) + std::string(4, '\xff')}) {
        ReplaceFile(File(), damaged);
        Start();
        EXPECT_FALSE(Store().HasKey("kept"));
        EXPECT_EQ(ReadTextFile(Path(File()) += ".damaged"), damaged);
        Store().SetInt("fresh", 2);
        Quit();
        Start();
        EXPECT_EQ(Store().GetInt("fresh"), 2) << "the new file replaces the damaged one";
        // Each round has to begin with no application running, as it replaces the file and then
        // starts one.
        Quit();
    }
}

/// Each version holds the same number in every value, so that a file mixed of two versions shows.
void StoreVersion(Preferences& store, int version) {
    store.SetInt("version", version);
    // The long text gives a save more to write, and its letter repeats only after 26 versions.
    store.SetString("a", std::string(200'000, static_cast<char>('a' + version % 26)));
    store.SetString("b", std::to_string(version));
}

TEST(PreferenceFile, AKillWhileSavingLeavesTheOldOrTheNewVersionWhole) {
    const TempFolder folder;
    const Path file = folder / "preferences";
    int lastSeen = -1;
    for (int round = 0; round < 24; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must never return into the test framework: it loops until killed and leaves by
        // _exit if the pipe fails.
        if (child == 0) {
            close(pipeEnds[0]);
            Preferences store(file);
            for (int version = store.GetInt("version") + 1;; ++version) {
                StoreVersion(store, version);
                store.Save();
                const char saved = 1;
                if (write(pipeEnds[1], &saved, 1) != 1) _exit(1);
            }
        }
        // With the parent's write end closed, a child that dies early makes read return 0 instead
        // of blocking.
        close(pipeEnds[1]);
        // The kill lands at another moment of a save in each round: after a varying count of saves, and a varying
        // time into the next one.
        char saved = 0;
        // Round 5 waits for 1 + 5 % 3 = 3 saves and then sleeps 5 * 150 = 750 microseconds. As 3
        // and 8 share no factor, the 24 rounds meet each pairing once.
        for (int count = 0; count < 1 + round % 3; ++count) ASSERT_EQ(read(pipeEnds[0], &saved, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(round % 8 * 150));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        const Preferences store(file);
        const int version = store.GetInt("version", -1);
        // At least one save was confirmed in the round, so the version must have grown; an absent
        // one reads as -1 and fails too.
        EXPECT_GT(version, lastSeen) << "round " << round;
        EXPECT_EQ(store.GetString("b"), std::to_string(version)) << "round " << round;
        EXPECT_EQ(store.GetString("a"), std::string(200'000, static_cast<char>('a' + version % 26)));
        EXPECT_FALSE(std::filesystem::exists(Path(file) += ".damaged"));
        lastSeen = version;
    }
}

} // namespace
} // namespace tarsk::test
