#pragma once

#include "client/core/Engine.h"

#include <map>
#include <mutex>
#include <optional>

namespace tarsk {

/// The client's way into the native utility library "mylib": Blowfish and the key material for it, with which the
/// enciphered bundles are read. The library is loaded from beside the program on first use, and each entry point is
/// looked up once. A missing library or entry point throws `Error` that names it.
///
/// The packer enciphers what the client deciphers with the same calls:
///     PlatformPlugin::Init();
///     const Bytes key = PlatformPlugin::GetDllVersion(engine::AsBytes(keyText));
///     const Bytes enciphered = PlatformPlugin::BlowfishEncrypt(key, plain, PlatformPlugin::BlowfishMode::CBC);
/// and `BlowfishDecrypt` with the same key and mode gives `plain` back, followed by zeros up to a multiple of 8.
///
/// Scripts cannot reach it. It is made on the main thread, by `Init`; after that any thread may encipher and decipher.
class PlatformPlugin final : public Shared<PlatformPlugin> {
public:
    static constexpr std::string_view MYDLL = "mylib";
    /// The setting that holds the key-derivation text. It must be the same for every build that reads the same
    /// enciphered content.
    static constexpr std::string_view kKeyTextSetting = "keys.derivation";

    enum class BlowfishMode { ECB = 0, CBC = 1, CFB = 2 };

    PlatformPlugin();
    ~PlatformPlugin();

    /// Takes the key-derivation text from the settings.
    static void Init();

    /// Key material for a key text: `p.size()` plus twice the length of the key-derivation text, 118 bytes for 32.
    /// Throws `Error` when `Init` has found no key-derivation text.
    static Bytes GetDllVersion(ByteView p);
    /// The result is the data enciphered or deciphered after zeros were added up to a multiple of 8 bytes.
    static Bytes BlowfishEncrypt(ByteView key, ByteView bytes, BlowfishMode mode = BlowfishMode::CBC);
    static Bytes BlowfishDecrypt(ByteView key, ByteView bytes, BlowfishMode mode = BlowfishMode::CBC);
    static int MyTest(int i);

    /// The engine's identifier of the device.
    static std::string GetUUID();
    static std::string GetIDFA() { return GetUUID(); }
    /// Nothing is backed up on this platform.
    static int SkipBackup(const std::string& /*path*/) { return 0; }
    static int SkipBackupDir(const std::string& /*dir*/) { return 0; }

    /// What the library of another platform offers and this one does not: each logs "not implement!!!" as an error
    /// and gives nothing.
    static std::string GetcarrierName() { return NotImplemented(), std::string(); }
    static std::string GetNetworkState() { return NotImplemented(), std::string(); }
    static std::optional<std::string> KeyChainGet(const std::string&) { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> ReadFile(const std::string&, const std::string&, const std::string&) {
        return NotImplemented(), std::nullopt;
    }
    static std::optional<std::string> GetSysVersion() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetDeviceName() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetDeviceType() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetAppDisplayName() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetAppVersion() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetAppBuild() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetDocumentDir() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetCachesDir() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetLibraryDir() { return NotImplemented(), std::nullopt; }
    static std::optional<std::string> GetIPv6(const std::string&, const std::string&) {
        return NotImplemented(), std::nullopt;
    }
    static bool IsDebugable() { return NotImplemented(), false; }
    static void KeyChainSet(const std::string&, const std::string&) { NotImplemented(); }
    static void KeyChainDelete(const std::string&) { NotImplemented(); }
    static void CreateLocalNotification(const std::string&, const std::string&, const std::string&, int) {
        NotImplemented();
    }
    static void CancelLocalNotification() { NotImplemented(); }
    static void Log(const std::string&) { NotImplemented(); }
    static void ClearIconBadgeNumber() { NotImplemented(); }
    static void UpdateApp(const std::string&) { NotImplemented(); }
    static void ScoreApp(const std::string&) { NotImplemented(); }
    static void SetPayCallback(const std::string&, const std::string&) { NotImplemented(); }
    static void SetShareCallback(const std::string&, const std::string&) { NotImplemented(); }
    static void StartGoogleSignIn() { NotImplemented(); }
    static void InitStore() { NotImplemented(); }
    static void Pay(int, const std::string&, const std::string&, const std::string&) { NotImplemented(); }
    static void FinishTransaction(const std::string&) { NotImplemented(); }
    static void SetLastTransaction(const std::string&) { NotImplemented(); }
    static void Logout() { NotImplemented(); }
    static void Share(int, const std::string&, const std::string&, const std::string&) { NotImplemented(); }
    static void facebookShare(const std::string&, const std::string&) { NotImplemented(); }
    static void instagramShare(const std::string&, const std::string&) { NotImplemented(); }
    static void FirebaseCrash(const std::string&) { NotImplemented(); }
    static void FirebaseTrackEvent(const std::string&, const std::string&, const std::string&) { NotImplemented(); }
    static void FirebasePurchaseEvent(const std::string&, double, double, const std::string&, const std::string&) {
        NotImplemented();
    }
    static void ShowSplashView() { NotImplemented(); }
    static void HideSplashView() { NotImplemented(); }
    static void SetHttpCallback(const std::string&, const std::string&) { NotImplemented(); }
    static void SetHttpTimeout(int) { NotImplemented(); }
    static void SetHttpDNS(bool) { NotImplemented(); }
    static void HttpRequest(const std::string&, const std::string&, const std::string&) { NotImplemented(); }
    static void GameCenterVerify() { NotImplemented(); }
    static void GameCenterLogout() { NotImplemented(); }

    /// The key-derivation text as bytes, empty until `Init`.
    const Bytes& ReqAlertBytes() const { return reqAlertBytes_; }

private:
    using Blowfish = void (*)(const std::uint8_t*, std::uint32_t, const std::uint8_t*, std::uint8_t*, std::uint32_t,
                              std::int32_t);

    /// The entry point of that name, loading the library first if need be.
    void* Entry(const char* name);
    static Bytes RunBlowfish(const char* entry, ByteView key, ByteView bytes, BlowfishMode mode);
    static void NotImplemented();

    std::mutex mutex_;
    void* library_ = nullptr;
    std::map<std::string, void*, std::less<>> entries_;
    Bytes reqAlertBytes_;
};

} // namespace tarsk
