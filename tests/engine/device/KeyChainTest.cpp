/*
 * Checks that stored values survive a restart, cannot be read in the file, and are given up when
 * the file or its key no longer fits. Tests write through the current KeyChain, then quit, touch
 * the files on disk and start again, because the store is opened anew by each run. The sealed
 * values and the key lie in two files side by side in the data folder.
 */
#include "engine/device/desktop/DesktopKeyChain.h"
#include "tests/support/engine/EngineTest.h"

#include <sys/stat.h>

namespace tarsk::test {
namespace {

using namespace engine;

class KeyChains : public EngineTest {
protected:
    KeyChain& Chain() { return KeyChain::Current(); }
    Path File() const { return folder / "data/keychain"; }
};

// The mask drops the file type bits, leaving the nine permission bits. If stat fails, the
// expectation is recorded and the result is 0, which matches no permission expected here.
mode_t Permissions(const Path& file) {
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 0777;
}

TEST_F(KeyChains, ValuesAreSealedInFilesThatOnlyTheOwnerMayRead) {
    Chain().Set("keychain.authDict", R"({"player":{"KeyString":"hunter2"}})");
    Chain().Set("other", "value");
    Chain().Delete("other");
    EXPECT_EQ(Permissions(File()), 0600);
    EXPECT_EQ(Permissions(folder / "data/keychain.key"), 0600);
    const std::string sealed = ReadTextFile(File());
    EXPECT_THAT(sealed, Not(HasSubstr("hunter2")));
    EXPECT_THAT(sealed, Not(HasSubstr("authDict")));

    Quit();
    Start();
    EXPECT_EQ(Chain().Get("keychain.authDict"), R"({"player":{"KeyString":"hunter2"}})");
    EXPECT_EQ(Chain().Get("other"), std::nullopt);
    // Setting and deleting a value leaves the same contents as before but forces the file to be
    // written again.
    Chain().Set("other", "value");
    Chain().Delete("other");
    EXPECT_NE(ReadTextFile(File()), sealed) << "the same values are sealed afresh, under a new nonce";
}

TEST_F(KeyChains, AnAlteredFileIsRefusedSetAsideAndTheStoreStartsEmpty) {
    Chain().Set("token", "secret");
    Quit();
    // One bit is flipped at a different place in each round, and each has to be noticed.
    for (const std::size_t offset : {std::size_t(2), std::size_t(10), std::size_t(20)}) {
        Bytes sealed = ReadFile(File());
        ASSERT_LT(offset, sealed.size());
        sealed[offset] ^= 0x01;
        ReplaceFile(File(), sealed, FileAccess::OwnerOnly);
        Start();
        EXPECT_EQ(Chain().Get("token"), std::nullopt);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is refused"))) << offset;
        EXPECT_TRUE(std::filesystem::exists(File().string() + ".refused"));
        // Shows that the store works again after a refusal, and also writes the intact file that
        // the next round alters.
        Chain().Set("token", "secret");
        Quit();
    }
}

TEST_F(KeyChains, AFileWithoutItsKeyIsRefused) {
    Chain().Set("token", "secret");
    Quit();
    std::filesystem::remove(folder / "data/keychain.key");
    Start();
    EXPECT_EQ(Chain().Get("token"), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is refused")));
}

} // namespace
} // namespace tarsk::test
