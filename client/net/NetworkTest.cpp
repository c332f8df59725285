#include "client/net/NetworkTest.h"

#include "client/account/Localize.h"
#include "client/core/Debugger.h"
#include "client/core/GameConfig.h"
#include "engine/base/Settings.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <arpa/inet.h>
#include <asio.hpp>
#include <fcntl.h>
#include <netdb.h>
#include <pcre2.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarsk {
namespace {

struct Diagnostics : Shared<Diagnostics> {
    std::string ipQueryUrl = engine::Settings::Current().Text("ipQueryUrl");
    std::string regexPattern = R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})";
};

/// The first match of `pattern` in `text`; empty when there is none. Throws `Error` for an invalid pattern.
std::string FirstMatch(const std::string& pattern, const std::string& text) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &code, &offset, nullptr);
    if (!compiled) throw Error("the pattern is invalid at {}", offset);
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(compiled, nullptr);
    const int found =
        pcre2_match(compiled, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr);
    std::string result;
    if (found > 0) {
        const PCRE2_SIZE* at = pcre2_get_ovector_pointer(match);
        result = text.substr(at[0], at[1] - at[0]);
    }
    pcre2_match_data_free(match);
    pcre2_code_free(compiled);
    if (found < 0 && found != PCRE2_ERROR_NOMATCH) throw Error("the pattern cannot be matched: {}", found);
    return result;
}

} // namespace

std::string NetworkTest::IPQueryURL() {
    return Diagnostics::Current().ipQueryUrl;
}

void NetworkTest::SetIPQueryURL(std::string url) {
    Diagnostics::Current().ipQueryUrl = std::move(url);
}

std::string NetworkTest::RegexPattern() {
    return Diagnostics::Current().regexPattern;
}

void NetworkTest::SetRegexPattern(std::string pattern) {
    Diagnostics::Current().regexPattern = std::move(pattern);
}

std::string NetworkTest::GetExternalIP() {
    std::string failureText = Localize::Text("not_get_remote_ip").value_or("");
    try {
        const auto request = std::make_shared<engine::WebRequest>(IPQueryURL());
        request->timeout = static_cast<float>(GameConfig::Current().httpTimeout);
        request->Send();
        // It blocks the frame, as the scripts that call it expect.
        while (!request->IsDone()) {
            engine::WebClient::Current().WorkUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
        }
        if (const std::optional<std::string> failure = request->Failure()) {
            Debugger::LogWarning("GetExternalIP: {}", *failure);
            return failureText;
        }
        return FirstMatch(RegexPattern(), request->Text());
    } catch (const std::exception& failure) {
        Debugger::LogWarning("GetExternalIP: {}", failure.what());
        return failureText;
    }
}

std::string NetworkTest::GetIpByHostName(const std::string& hostName) {
    if (hostName.empty()) return {};
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostName.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* address = found->ai_family == AF_INET6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr);
    const bool ok = inet_ntop(found->ai_family, address, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return ok ? text : std::string();
}

std::shared_ptr<Ping> NetworkTest::StartPing(const std::string& target, int timeout) {
    auto ping = std::make_shared<Ping>(GetIpByHostName(target));
    // Waits in the system, not in a loop of its own.
    ping->Wait(timeout);
    return ping;
}

bool NetworkTest::TryConnectRemotePort(const std::string& remoteIP, int port, int timeout) {
    try {
        asio::io_context context;
        asio::ip::tcp::socket socket(context);
        const asio::ip::address address = asio::ip::make_address(remoteIP);
        socket.open(address.is_v6() ? asio::ip::tcp::v6() : asio::ip::tcp::v4());
        timeval time{timeout / 1000, (timeout % 1000) * 1000};
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &time, sizeof time);
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &time, sizeof time);
        socket.connect({address, static_cast<unsigned short>(port)});
        socket.close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void NetworkTest::SetAdapterEnable(const std::string& interfaceName, bool enable) {
    // An argument list, so that the name is one argument whatever it holds.
    std::vector<std::string> arguments = {"netsh",     "interface",   "set",
                                          "interface", interfaceName, enable ? "admin=enable" : "admin=disable"};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw Error("no pipe for the network shell");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, "netsh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (started != 0) {
        close(output[0]);
        throw Error("the network shell cannot start: {}", std::strerror(started));
    }
    std::string all;
    char buffer[4096];
    for (ssize_t size; (size = read(output[0], buffer, sizeof buffer)) > 0;)
        all.append(buffer, static_cast<std::size_t>(size));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::string joined;
    for (std::string_view rest = all; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        joined += line;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    engine::Log::Info("{}", joined.empty() ? " No output lines." : joined);
}

} // namespace tarsk
