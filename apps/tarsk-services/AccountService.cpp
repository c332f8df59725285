#include "apps/tarsk-services/AccountService.h"

#include "apps/tarsk-services/TlsAuthority.h"
#include "client/core/ciphers/MD5Helper.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

namespace tarsk::services {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kSignatureWindow = 300;

std::string RandomText(std::size_t size, std::string_view alphabet) {
    std::string text(size, ' ');
    std::vector<unsigned char> bytes(size);
    if (RAND_bytes(bytes.data(), static_cast<int>(size)) != 1) throw engine::Error("no random bytes");
    for (std::size_t i = 0; i < size; ++i) text[i] = alphabet[bytes[i] % alphabet.size()];
    return text;
}

/// A password is kept only as a salted digest.
std::string Digest(const std::string& salt, const std::string& password) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const std::string input = salt + password;
    EVP_Digest(input.data(), input.size(), digest, &size, EVP_sha256(), nullptr);
    return engine::Hex({digest, size});
}

Json Failure(int code, std::string_view message) {
    return Json{{"ret", code}, {"msg", message}};
}

struct Account {
    std::string kqid;
    std::string salt;
    std::string digest;
    std::string email;
    std::string phone;
    std::string realname;
    std::string realid;
    bool guest = false;
    /// Outside logins tied to it, as (account type, id).
    std::vector<std::pair<std::string, std::string>> platforms;
};

} // namespace

struct AccountService::State {
    Options options;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    /// By account name: a guest account, an e-mail address or a phone number.
    std::map<std::string, Account> accounts;
    /// The account name of each kqid, and of each token.
    std::map<std::string, std::string> byKqid;
    std::map<std::string, std::string> tokens;
    std::map<std::string, std::string> phoneCodes;
    std::vector<std::pair<std::string, std::multimap<std::string, std::string>>> requests;
    int nextKqid = 10001;

    Account& Create(const std::string& name, const std::string& password) {
        Account& account = accounts[name];
        account.kqid = std::to_string(nextKqid++);
        account.salt = RandomText(16, "0123456789abcdef");
        account.digest = Digest(account.salt, password);
        byKqid[account.kqid] = name;
        return account;
    }

    std::string Token(const std::string& name) {
        std::string token = RandomText(32, "0123456789abcdef");
        tokens[token] = name;
        return token;
    }

    /// The account that a kqid and its token name together; none when they do not belong together.
    Account* Session(const std::string& kqid, const std::string& token) {
        const auto found = tokens.find(token);
        if (found == tokens.end()) return nullptr;
        Account& account = accounts.at(found->second);
        return account.kqid == kqid ? &account : nullptr;
    }

    bool Signed(const httplib::Request& request) const {
        const std::string timestamp = request.get_param_value("timestamp");
        const std::optional<std::int64_t> seconds = engine::ParseNumber<std::int64_t>(timestamp);
        if (!seconds || request.get_param_value("clientid") != "1011") return false;
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        if (std::abs(now - *seconds) > kSignatureWindow) return false;
        return request.get_param_value("sig") == MD5Helper::GetMd5Hash(std::string_view(options.clientKey + timestamp));
    }

    Json Handle(const std::string& endpoint, const httplib::Request& request) {
        const auto field = [&](const char* name) { return request.get_param_value(name); };
        if (endpoint == "genguest") {
            if (field("device").empty()) return Failure(1002, "no device");
            std::string name;
            do {
                name = "guest" + RandomText(8, "0123456789");
            } while (accounts.contains(name));
            const std::string password = RandomText(12, "abcdefghijkmnpqrstuvwxyz23456789");
            Create(name, password).guest = true;
            return {{"ret", 0}, {"account", name}, {"password", password}};
        }
        if (endpoint == "login") {
            const auto found = accounts.find(field("account"));
            if (found == accounts.end()) return Failure(1020, "");
            if (Digest(found->second.salt, field("password")) != found->second.digest) return Failure(1009, "");
            return {{"ret", 0}, {"kqid", found->second.kqid}, {"token", Token(found->first)}};
        }
        if (endpoint == "regaccount") {
            const std::string name = field("account");
            if (name.empty() || field("password").empty()) return Failure(1002, "");
            if (accounts.contains(name)) return Failure(1007, "");
            Account& account = Create(name, field("password"));
            account.email = field("email");
            account.realname = field("realname");
            account.realid = field("realid");
            return {{"ret", 0}, {"kqid", account.kqid}};
        }
        if (endpoint == "phonecode") {
            const std::string phone = field("phone");
            if (phone.empty()) return Failure(1002, "");
            const std::string code = RandomText(6, "0123456789");
            phoneCodes[phone] = code;
            std::cout << "phone code " << phone << " " << code << '\n';
            return {{"ret", 0}};
        }
        if (endpoint == "regphone" || endpoint == "bindguestphone") {
            const std::string phone = field("phone");
            const auto code = phoneCodes.find(phone);
            if (phone.empty() || field("password").empty()) return Failure(1002, "");
            if (code == phoneCodes.end() || code->second != field("code")) return Failure(1006, "");
            if (accounts.contains(phone)) return Failure(1008, "");
            if (endpoint == "bindguestphone" && !CheckGuest(field("gaccount"), field("gpassword"))) {
                return Failure(1020, "");
            }
            phoneCodes.erase(code);
            Account& account = Create(phone, field("password"));
            account.phone = phone;
            account.realname = field("realname");
            account.realid = field("realid");
            return {{"ret", 0}, {"kqid", account.kqid}};
        }
        if (endpoint == "bindguestaccount") {
            const std::string name = field("account");
            if (!CheckGuest(field("gaccount"), field("gpassword"))) return Failure(1020, "");
            if (name.empty() || field("password").empty()) return Failure(1002, "");
            if (accounts.contains(name)) return Failure(1007, "");
            // The own account takes over the guest's kqid, so that the progress made as a guest stays with it.
            const Account guest = accounts.at(field("gaccount"));
            Account& account = Create(name, field("password"));
            byKqid.erase(account.kqid);
            account.kqid = guest.kqid;
            account.platforms = guest.platforms;
            account.email = field("email");
            byKqid[account.kqid] = name;
            return {{"ret", 0}, {"kqid", account.kqid}};
        }
        if (endpoint == "bindrealinfo" || endpoint == "getrealinfo" || endpoint == "verify") {
            Account* account = Session(field("kqid"), field("token"));
            if (!account) return Failure(1012, "");
            if (endpoint == "bindrealinfo") {
                account->realname = field("realname");
                account->realid = field("realid");
            }
            if (endpoint == "getrealinfo") {
                return {{"ret", 0}, {"realname", account->realname}, {"realid", account->realid}};
            }
            return {{"ret", 0}};
        }
        if (endpoint == "getrealconfig") return {{"ret", 0}, {"rstatus", options.realNameStatus}};
        if (endpoint == "3rdlogin/login") {
            const std::string id = field("openid");
            const std::string type = field("accounttype");
            if (id.empty()) return Failure(1003, "");
            // An outside account that was bound to one of ours logs in to that one.
            for (const auto& [bound, account] : accounts) {
                if (std::ranges::find(account.platforms, std::pair(type, id)) != account.platforms.end()) {
                    return {{"ret", 0}, {"kqid", account.kqid}, {"token", Token(bound)}};
                }
            }
            const std::string name = "platform:" + type + ":" + id;
            if (!accounts.contains(name))
                Create(name, RandomText(16, "abcdef0123456789")).platforms.emplace_back(type, id);
            return {{"ret", 0}, {"kqid", accounts.at(name).kqid}, {"token", Token(name)}};
        }
        if (endpoint == "3rdlogin/name") {
            const auto found = byKqid.find(field("kqid"));
            if (found == byKqid.end()) return Failure(1020, "");
            Json platforms = Json::array();
            for (const auto& [type, id] : accounts.at(found->second).platforms) {
                platforms.push_back({{"accounttype", type}, {"openid", id}});
            }
            return {{"ret", 0}, {"platforms", platforms}};
        }
        if (endpoint == "3rdlogin/bind") {
            const std::string kqid = field("kqid").empty() ? field("openid") : field("kqid");
            const std::string token = field("kqid").empty() ? field("token") : field("ntoken");
            Account* account = Session(kqid, token);
            if (!account) return Failure(1012, "");
            // The outside account's id: "openId" from a provider's bind, "openid" from an e-mail bind.
            const std::string id = field("openId").empty() ? field("openid") : field("openId");
            if (id.empty()) return Failure(1003, "");
            const std::pair<std::string, std::string> platform(field("accounttype"), id);
            for (const auto& [name, other] : accounts) {
                if (&other != account && std::ranges::find(other.platforms, platform) != other.platforms.end()) {
                    return Failure(1008, "");
                }
            }
            if (std::ranges::find(account->platforms, platform) == account->platforms.end()) {
                account->platforms.push_back(platform);
            }
            return {{"ret", 0}};
        }
        if (endpoint == "announcelist") {
            Json list = Json::array();
            int id = 1;
            for (const auto& [title, text] : options.announcements) {
                list.push_back({{"id", id++}, {"type", field("type")}, {"title", title}, {"content", text}});
            }
            return {{"ret", 0}, {"list", list}};
        }
        if (endpoint == "kvgameconfig") {
            return {{"ret", 0},
                    {"keys", Json::array({{{"key", "realnameWhiteVersionList"}, {"value", ""}},
                                          {{"key", "serviceNotice"}, {"value", "open"}}})}};
        }
        return Failure(1002, "no such endpoint");
    }

    bool CheckGuest(const std::string& name, const std::string& password) const {
        const auto found = accounts.find(name);
        return found != accounts.end() && found->second.guest &&
               Digest(found->second.salt, password) == found->second.digest;
    }
};

AccountService::AccountService(const TlsAuthority& authority, Options options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
    state_->server = authority.MakeServer();
    httplib::SSLServer& server = *state_->server;
    server.Post(R"(/v1/(.+))", [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
        const std::string endpoint = request.matches[1];
        Json reply;
        {
            const std::lock_guard lock(state->mutex);
            // What a request carried, less its secrets.
            std::multimap<std::string, std::string> fields = request.params;
            for (const char* secret : {"password", "gpassword", "token", "ntoken"}) fields.erase(secret);
            state->requests.emplace_back(endpoint, std::move(fields));
            reply = state->Signed(request) ? state->Handle(endpoint, request) : Failure(1002, "signature refused");
        }
        response.set_content(reply.dump(), "application/json; charset=utf-8");
    });
    // The service's own pages, which the account screens open in a web view.
    server.Get(R"(/(qzresetpass_phone|qzresetpass_email_generator|qzmodifypass|bl/orvel/prelogin))",
               [](const httplib::Request& request, httplib::Response& response) {
                   const std::string page = request.matches[1];
                   response.set_content("<html><head><title>Account</title></head><body><h1>" + page +
                                            "</h1><p>This page of the account service has nothing to change on "
                                            "this machine.</p><a href=\"tarsk://close\">Close</a></body></html>",
                                        "text/html; charset=utf-8");
               });
    const int wanted = state_->options.port;
    state_->port =
        wanted == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", wanted) ? wanted : -1);
    if (state_->port <= 0) throw engine::Error("the account service cannot listen on 127.0.0.1:{}", wanted);
    // Stopping waits for idle connections to time out.
    server.set_keep_alive_timeout(1);
    state_->thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

AccountService::~AccountService() {
    state_->server->stop();
    if (state_->thread.joinable()) state_->thread.join();
}

int AccountService::Port() const {
    return state_->port;
}

std::optional<std::string> AccountService::PhoneCode(const std::string& phone) const {
    const std::lock_guard lock(state_->mutex);
    const auto found = state_->phoneCodes.find(phone);
    return found != state_->phoneCodes.end() ? std::optional(found->second) : std::nullopt;
}

std::vector<std::pair<std::string, std::multimap<std::string, std::string>>> AccountService::Requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

} // namespace tarsk::services
