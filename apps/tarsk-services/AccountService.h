#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarsk::services {

class TlsAuthority;

/// The account service, over TLS on loopback: guest accounts, own accounts by e-mail or phone, logins with tokens,
/// binds, real-name data, announcements and the common game configuration, all kept in memory. Every request is a
/// form POST under "/v1/" signed with the shared client key; one whose signature is wrong, or more than five
/// minutes off, is refused with 1002. Replies are JSON objects of "ret" and, on failure, "msg".
///
/// No phone can receive a text message here, so the verification code of a phone is written to standard output, as
/// the one line "phone code <phone> <code>". Serves on a thread of its own until it is destroyed.
class AccountService {
public:
    struct Options {
        /// 0 takes a free one.
        int port = 12101;
        std::string clientKey;
        /// What "getrealconfig" answers: 1 the real name is required, 0 it is not asked, 2 it is optional.
        int realNameStatus = 0;
        /// Each pair is one announcement, a title and a text.
        std::vector<std::pair<std::string, std::string>> announcements = {
            {"Welcome", "The sample's servers run on this machine."}};
    };

    AccountService(const TlsAuthority& authority, Options options);
    ~AccountService();
    AccountService(const AccountService&) = delete;
    AccountService& operator=(const AccountService&) = delete;

    int Port() const;
    /// The last verification code sent to the phone; none before one was asked for.
    std::optional<std::string> PhoneCode(const std::string& phone) const;
    /// The form fields of each request but its passwords and tokens, in the order they came, with its endpoint.
    std::vector<std::pair<std::string, std::multimap<std::string, std::string>>> Requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tarsk::services
