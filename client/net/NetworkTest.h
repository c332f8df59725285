#pragma once

#include "client/net/Ping.h"

#include <memory>

namespace tarsk {

/// Diagnostics for the scripts to look into a connection problem. Each blocks its caller until it is done.
class NetworkTest {
public:
    /// The page whose text holds the caller's public address; the setting "ipQueryUrl" unless a script sets it.
    static std::string IPQueryURL();
    static void SetIPQueryURL(std::string url);
    /// The pattern whose first match in that page is the address.
    static std::string RegexPattern();
    static void SetRegexPattern(std::string pattern);

    /// The first match in the page; empty when there is none; the text "not_get_remote_ip" of the account texts for
    /// any failure, an invalid pattern included.
    static std::string GetExternalIP();
    /// The first address that the system's resolver gives; empty for an empty name and for any failure.
    static std::string GetIpByHostName(const std::string& hostName);
    /// A ping of the address of `target`, returned once its reply came or `timeout` milliseconds have passed.
    static std::shared_ptr<Ping> StartPing(const std::string& target, int timeout);
    /// Whether a TCP connection to the address can be opened; `timeout` milliseconds bound sending and receiving
    /// on it, not the connect.
    static bool TryConnectRemotePort(const std::string& remoteIP, int port, int timeout);
    /// Switches a network interface on or off with the network shell of desktop Windows systems, the name passed as
    /// one argument. Elsewhere there is no such tool and it throws `Error`.
    static void SetAdapterEnable(const std::string& interfaceName, bool enable);

    static void Describe(auto& type) {
        type.Class("NetworkTest");
        type.Constructor(Taking<>);
        type.StaticProperty("IPQueryURL", &NetworkTest::IPQueryURL, &NetworkTest::SetIPQueryURL);
        type.StaticProperty("regexPattern", &NetworkTest::RegexPattern, &NetworkTest::SetRegexPattern);
        type.StaticMethod("GetExternalIP", &NetworkTest::GetExternalIP);
        type.StaticMethod("GetIpByHostName", &NetworkTest::GetIpByHostName);
        type.StaticMethod("StartPing", &NetworkTest::StartPing);
        type.StaticMethod("TryConnectRemotePort", &NetworkTest::TryConnectRemotePort);
        type.StaticMethod("SetAdapterEnable", &NetworkTest::SetAdapterEnable);
    }
};

} // namespace tarsk
