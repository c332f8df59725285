#pragma once

#include "apps/tarsk-services/AccountService.h"
#include "apps/tarsk-services/TlsAuthority.h"
#include "client/account/screens/SDK.h"
#include "client/core/ioo.h"
#include "client/platform/SDKManager.h"
#include "tests/client/core/CoreTest.h"

namespace tarsk::test {

/// The base game booted through the whole chain against the account service of tarsk-services on a free loopback
/// port, with its account screens made by the facade, as a player meets them on a screen of the design size. Taps go
/// to the middle of a control found by its path, through the screens' own camera. The scripts record every login.
class AccountScreens : public CoreTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    /// Starts the client on the packed game; `culture` is set before the screens are made. Desktop packages show
    /// the stored accounts' list on the login page; the others are phones.
    void Boot(std::optional<std::string> culture = std::nullopt, bool desktop = false);
    /// Quits and starts again on the same data folder, as a player who comes back.
    void Restart();

    SDK& Screens() const { return *SDK::Existing(); }
    SDKManager& Facade() const { return *ioo::sdkManager(); }
    /// The first object of that name, active, below the screens and the objects that they made.
    SceneObject* Find(std::string_view name) const;
    /// Taps the middle of the widget of the named object. Fails the test when it is not shown.
    void TapOn(std::string_view name);
    void TypeInto(std::string_view field, const std::string& text);
    /// The texts of the toasts that are up.
    std::vector<std::string> Toasts() const;
    bool BusyShown() const;
    std::vector<std::string> Logins();
    bool StepUntilLogins(std::size_t count) {
        return StepUntil([&] { return Logins().size() >= count; });
    }
    /// Steps until no account request is in flight, and a few frames more for what comes late.
    bool StepUntilIdle();
    /// The text of a key in the culture of the moment.
    static std::string TextOf(std::string_view key);

    static services::AccountService& Service() { return *service_; }
    /// The authority that the client trusts.
    static services::TlsAuthority& Authority() { return *authority_; }
    static const engine::Path& Packed() { return packed_->Root(); }

private:
    static inline TempFolder* packed_ = nullptr;
    static inline services::TlsAuthority* authority_ = nullptr;
    static inline services::AccountService* service_ = nullptr;
    bool desktop_ = false;
};

} // namespace tarsk::test
