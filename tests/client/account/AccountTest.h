#pragma once

#include "apps/tarsk-pack/Packer.h"
#include "apps/tarsk-services/AccountService.h"
#include "apps/tarsk-services/TlsAuthority.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/store/IKeyChain.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"
#include "client/script/LuaScriptMgr.h"
#include "tests/client/core/CoreTest.h"

namespace tarsk::test {

/// The base game booted through the whole chain against the account service of tarsk-services on a free loopback
/// port, trusted through its authority's certificate. The account core is set up as the account screens set it up,
/// and the facade has chosen the account-service adapter, so that its login results reach the script-set
/// callbacks, which record them. The transport is the managed one unless a test turns the native one on.
class AccountTest : public CoreTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    /// Quits and starts again on the same data folder, as a player who comes back.
    void Restart();
    void UseNativeHttp(bool native);
    /// The facade's login type as the store gave it at start-up.
    int RestoredType() const { return restoredType_; }

    std::optional<LuaValues> Run(const std::string& chunk) { return ioo::gameManager()->LuaMgr()->DoString(chunk); }
    /// What the script callbacks recorded, one text each: "login <kqid> <token> <type>", "recharge ...".
    std::vector<std::string> Calls();
    bool StepUntilCalls(std::size_t count) {
        return StepUntil([&] { return Calls().size() >= count; });
    }
    /// Steps until no request is in flight, then a few frames more for anything that would come late.
    bool StepUntilIdle();

    SDKManager& facade() { return *ioo::sdkManager(); }
    AuthSystem& auth();
    IKeyChain& keychain();

    /// Points the account requests at another base, such as a server that misbehaves.
    void UseApiBase(const std::string& base);

    static services::TlsAuthority& authority() { return *authority_; }
    static services::AccountService& service() { return *service_; }
    static std::string ApiBase(int port) { return fmt::format("https://127.0.0.1:{}/v1/", port); }

private:
    void Boot();

    int restoredType_ = 0;

    static inline TempFolder* packed_ = nullptr;
    static inline services::TlsAuthority* authority_ = nullptr;
    static inline services::AccountService* service_ = nullptr;
};

} // namespace tarsk::test
