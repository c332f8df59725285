#pragma once

#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "tests/client/core/CoreTest.h"

#include <memory>

namespace tarsk::services {
class AccountService;
class TlsAuthority;
} // namespace tarsk::services

namespace tarsk::test {

/// The base game, booted through the whole chain against the account service on loopback, with a start that
/// records what the facade and the providers tell the scripts: logins, the bind panel's answers and the script
/// callbacks of the game services. The service keeps its accounts for the whole suite.
class ProvidersTest : public CoreTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    /// Quits and starts again on the same data, as a player does.
    void Restart();

    std::optional<LuaValues> Run(const std::string& chunk) { return ioo::luaMgr()->DoString(chunk); }
    std::string Eval(const std::string& expression);
    /// What the scripts heard so far, one line each: "login 51 <openId>", "bind 51 | <id> | <token> | <message>",
    /// "games true nil".
    std::vector<std::string> Calls() const;
    /// Steps, and keeps every tip that shows meanwhile, until the condition holds; false after half a minute.
    [[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);
    void Pump(int frames);
    bool PumpUntilCalls(std::size_t count);

    /// A guest account of the service, logged in through the account screens; its kqid.
    std::string GuestLogin();
    /// The provider login's account at the service, as a game asks for it: its kqid.
    std::string ServiceLoginOfLastResult();

    /// The account client's busy count.
    static int Busy();
    /// Whether any line of the log so far holds one of the texts.
    bool Logs(const std::vector<std::string>& texts) const;
    /// The text of the account text table.
    static std::string Text(std::string_view key);

    /// Every tip seen since the start, in order.
    std::vector<std::string> tips;

private:
    void Boot();
    void CollectTips();

    static inline TempFolder* packed_ = nullptr;
    static inline services::TlsAuthority* authority_ = nullptr;
    static inline services::AccountService* service_ = nullptr;
};

} // namespace tarsk::test
