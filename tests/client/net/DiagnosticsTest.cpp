#include "client/account/Localize.h"
#include "client/net/NetworkTest.h"
#include "engine/base/Format.h"
#include "tests/client/net/NetTest.h"
#include "tests/support/engine/HttpServer.h"

#include <chrono>

namespace tarsk::test {
namespace {

using Diagnostics = NetTest;

TEST_F(Diagnostics, TheExternalAddressIsThePagesFirstMatchAndAFailureSaysSo) {
    HttpServer server;
    server.Get("/ip", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<p>You are at 203.0.113.7, or 10.0.0.1</p>", "text/html");
    });
    server.Get("/none", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("no address here", "text/plain");
    });
    server.Start();
    Run("import('NetworkTest')");
    Run(fmt::format("NetworkTest.IPQueryURL = '{}'", server.Url("/ip")));
    EXPECT_EQ(Eval("NetworkTest.GetExternalIP()"), "203.0.113.7");
    Run(fmt::format("NetworkTest.IPQueryURL = '{}'", server.Url("/none")));
    EXPECT_EQ(Eval("NetworkTest.GetExternalIP()"), "");

    const std::string failure = *Localize::Text("not_get_remote_ip");
    EXPECT_FALSE(failure.empty());
    Run(fmt::format("NetworkTest.IPQueryURL = '{}'", server.Url("/missing")));
    EXPECT_EQ(Eval("NetworkTest.GetExternalIP()"), failure);
    Run(fmt::format("NetworkTest.IPQueryURL = '{}' NetworkTest.regexPattern = '(['", server.Url("/ip")));
    EXPECT_EQ(Eval("NetworkTest.GetExternalIP()"), failure);
}

TEST_F(Diagnostics, NamesPortsAndPings) {
    Run("import('NetworkTest') import('Ping')");
    EXPECT_EQ(Eval("NetworkTest.GetIpByHostName('')"), "");
    EXPECT_EQ(Eval("NetworkTest.GetIpByHostName('localhost')").substr(0, 4), "127.");
    EXPECT_EQ(Eval("NetworkTest.GetIpByHostName('no-such-host.invalid')"), "");

    PeerServer open;
    const int closed = [] { return PeerServer().Port(); }();
    EXPECT_EQ(Eval(fmt::format("NetworkTest.TryConnectRemotePort('127.0.0.1', {}, 500)", open.Port())), "true");
    EXPECT_EQ(Eval(fmt::format("NetworkTest.TryConnectRemotePort('127.0.0.1', {}, 500)", closed)), "false");
    EXPECT_EQ(Eval("NetworkTest.TryConnectRemotePort('not an address', 80, 500)"), "false");

    // A time-out of 0 returns at once, whatever the reply does.
    const auto start = std::chrono::steady_clock::now();
    Run("quick = NetworkTest.StartPing('127.0.0.1', 0)");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(Eval("quick.ip"), "127.0.0.1");
    // An address that resolves to nothing is pinged all the same, and never answers.
    Run("lost = NetworkTest.StartPing('no-such-host.invalid', 50)");
    EXPECT_EQ(Eval("lost.ip .. ' ' .. tostring(lost.isDone) .. ' ' .. lost.time"), " false -1");
}

TEST_F(Diagnostics, TheAdapterSwitchNeedsTheWindowsNetworkShell) {
    Run("import('NetworkTest')");
    EXPECT_THAT(ErrorOfRun("NetworkTest.SetAdapterEnable('eth0; reboot', true)"), HasSubstr("cannot start"));
}

TEST_F(Diagnostics, EveryAccountTextHasADefaultAndPlaceholdersWhereTheyAreUsed) {
    for (const std::string_view key : Localize::kKeys) {
        const std::optional<std::string> text = Localize::Text(key);
        EXPECT_TRUE(text && !text->empty()) << key;
    }
    // A language without texts of its own shows the default ones.
    const std::optional<std::string> confirm = Localize::Text("default_confirm");
    Localize::SetCulture("fr-FR");
    EXPECT_EQ(Localize::Text("default_confirm"), confirm);
    EXPECT_EQ(Localize::Text("no_such_key"), std::nullopt);
    const std::string format = *Localize::Text("correct_password_format");
    const std::string formatted = engine::FormatValues(format, engine::Values{engine::Value(6), engine::Value(20)});
    EXPECT_THAT(formatted, AllOf(HasSubstr("6"), HasSubstr("20")));
    Run("import('Orvel.TesselSDK.Localize')");
    EXPECT_EQ(Eval("Orvel.TesselSDK.Localize.not_get_remote_ip"), *Localize::Text("not_get_remote_ip"));
}

} // namespace
} // namespace tarsk::test
