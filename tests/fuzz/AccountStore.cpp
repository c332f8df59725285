#include "client/account/store/KeyChainForTessel.h"
#include "client/core/native/Platform.h"
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/base/Service.h"
#include "engine/device/desktop/DesktopKeyChain.h"

#include <unistd.h>

using namespace tarsk;

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("account-store-{}", getpid());
    return folder;
}

/// The stored accounts as the account screens read them at start-up; then one more is saved, and what was saved
/// must read back without being taken for damage.
void Accounts(const std::string& text) {
    engine::DesktopKeyChain keychain(Folder());
    engine::Preferences preferences(Folder() / "preferences.json");
    Platform::KeyChainSet(std::string(KeyChainForTessel::kStoreKey), text);
    {
        KeyChainForTessel store;
        store.getRecentLoginAccount();
        store.getRecentLoginGoogleGameSevices();
        for (const int type : {0, 1, 2, 5, 6, 10}) {
            store.getRecentUsedAccount(type);
            store.getAccount(type, "a");
        }
        store.GetLastLoginTimestamp("a");
        store.setAccount(2, "fuzz@example.org", "Fuzz-Pass-1", "fuzz@example.org", std::nullopt);
    }
    KeyChainForTessel again;
    if (!again.getAccount(2, "fuzz@example.org")) std::abort();
    if (!Platform::KeyChainGet(std::string(KeyChainForTessel::kDamagedKey)).empty() &&
        Platform::KeyChainGet(std::string(KeyChainForTessel::kDamagedKey)) != text) {
        std::abort();
    }
}

/// The preferences file of the data folder, read at start-up.
void PreferencesFile(ByteView bytes) {
    engine::ReplaceFile(Folder() / "preferences.json", bytes);
    {
        engine::Preferences preferences(Folder() / "preferences.json");
        preferences.GetInt("a");
        preferences.GetFloat("a");
        preferences.GetString("a");
        preferences.SetString("b", "c");
        preferences.Save();
    }
    if (engine::Preferences(Folder() / "preferences.json").GetString("b") != "c") std::abort();
}

} // namespace

/// The first byte chooses: the stored accounts, or the preferences file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const engine::SharedInstances shared;
    engine::RemoveTree(Folder());
    engine::MakeFolders(Folder());
    if (data[0] & 1) {
        Accounts(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    } else {
        PreferencesFile(ByteView(data + 1, size - 1));
    }
    return 0;
}
