/*
 * Runs the account client against a local account service, once through each of two HTTP
 * transports, and checks what reaches the scripts, the events and the key store. A test starts a
 * request, steps the client until enough calls have come or nothing is pending, and then compares
 * the recorded calls, errors and registrations. These records grow during a test, so later
 * expectations include earlier results unless the test clears them. A second server gives faulty
 * replies, and the last test searches the data folder and the log for secrets.
 */
#include "client/account/screens/SDK.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/core/GameConfig.h"
#include "client/core/ciphers/Base64.h"
#include "client/core/native/Platform.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "tests/client/account/AccountTest.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <ranges>
#include <thread>

namespace tarsk::test {
namespace {

using services::AccountService;

/// Both transports: the managed web client, and the native layer's HTTP.
class Accounts : public AccountTest, public WithParamInterface<bool> {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        UseNativeHttp(GetParam());
        // Login and registration errors go into one list, so a test sees them in order of arrival
        // but not which event brought them.
        subscriptions_.push_back(AuthSystem::events().OnLoginError.Add(
            [this](ErrorCode code, const std::string& message) { errors.emplace_back(int(code), message); }));
        subscriptions_.push_back(AuthSystem::events().OnRegisterError.Add(
            [this](ErrorCode code, const std::string& message) { errors.emplace_back(int(code), message); }));
        subscriptions_.push_back(AuthSystem::events().OnRegister.Add(
            [this](int type, const std::string& account, const std::string& password) {
                // The account screens answer it with a login.
                registered.push_back({type, account, password});
            }));
    }

    void TearDown() override {
        // The handlers capture this fixture, so they must be gone before it is destroyed. The list
        // doesn't record which event gave an id, so each id is offered to all three.
        for (const auto id : subscriptions_) {
            AuthSystem::events().OnLoginError.Remove(id);
            AuthSystem::events().OnRegisterError.Remove(id);
            AuthSystem::events().OnRegister.Remove(id);
        }
        AccountTest::TearDown();
    }

    struct Registration {
        int type;
        std::string account;
        std::string password;
    };

    /// The login that the facade reported last: kqid and token.
    std::pair<std::string, std::string> LastLogin() {
        // Walks from the newest call to the oldest and splits at blanks, so "login K T 0" gives K
        // and T. Without a login the pair is empty.
        for (const std::string& call : std::views::reverse(Calls())) {
            const std::vector<std::string> words = engine::Split(call, ' ');
            if (words[0] == "login") return {words[1], words[2]};
        }
        return {};
    }

    /// An address of its own for each transport, since the service keeps its accounts for the whole suite.
    static std::string Mail(std::string_view who) {
        return fmt::format("{}-{}@example.org", who, GetParam() ? "native" : "managed");
    }
    // The leading digit separates the transports: "3800000001" becomes "13800000001" for the
    // native one and "23800000001" for the managed one.
    static std::string Phone(std::string_view number) { return fmt::format("{}{}", GetParam() ? 1 : 2, number); }

    // Filled by the OnRegister handler, oldest first; a guest's generated name and password are
    // read from here.
    std::vector<Registration> registered;
    std::vector<std::pair<int, std::string>> errors;

private:
    std::vector<std::uint64_t> subscriptions_;
};

TEST_P(Accounts, AGuestIsCreatedLoggedInAndLogsInAgainFromTheStoreAfterARestart) {
    auth().GenerateGuestAccount(Platform::UUID());
    ASSERT_TRUE(StepUntilCalls(1));
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(registered.size(), 1u);
    // Copied, because the restart below is checked against these values.
    const Registration guest = registered[0];
    EXPECT_EQ(guest.type, 1);
    EXPECT_THAT(guest.account, StartsWith("guest"));
    const auto [kqid, token] = LastLogin();
    EXPECT_THAT(kqid, Not(IsEmpty()));
    EXPECT_THAT(token, SizeIs(32));
    // The full list is compared, so a second login for the same guest would fail here.
    EXPECT_THAT(Calls(), ElementsAre("login " + kqid + " " + token + " 0"));
    EXPECT_EQ(auth().cachedKqid, kqid);
    EXPECT_EQ(facade().CurrentLoginSDKType(), 1) << "the store reports the recent login to the facade";
    EXPECT_THAT(errors, IsEmpty());

    Restart();
    const std::optional<innerAuth> recent = keychain().getRecentLoginAccount();
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->type, 1);
    EXPECT_EQ(recent->OpenID, guest.account);
    EXPECT_EQ(recent->KeyString, guest.password);
    EXPECT_EQ(RestoredType(), 1) << "restored from the store at start-up";
    auth().Login(recent->type, *recent->OpenID, *recent->KeyString);
    ASSERT_TRUE(StepUntilCalls(1));
    // Only the kqid has to match; the token of the new login is not compared.
    EXPECT_EQ(LastLogin().first, kqid) << "the same account";
}

TEST_P(Accounts, AnEMailAndAPhoneAccountRegisterAndLogIn) {
    auth().Register(Mail("mia"), "secret-one", Mail("mia"), "", "");
    ASSERT_TRUE(StepUntilCalls(1));
    auth().SendPhoneCode(Phone("3800000001"));
    ASSERT_TRUE(StepUntilIdle());
    // The code is read straight from the service, which runs inside the test, in place of a text
    // message.
    const std::optional<std::string> code = service().PhoneCode(Phone("3800000001"));
    ASSERT_TRUE(code);
    auth().RegisterByPhone(Phone("3800000001"), "secret-two", *code, "", "");
    // The count covers the whole test: one login after the e-mail registration and one after the
    // phone's.
    ASSERT_TRUE(StepUntilCalls(2));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_THAT(errors, IsEmpty());
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0].account, Mail("mia"));
    EXPECT_EQ(registered[1].account, Phone("3800000001"));
    // The last account to log in is the recent one, while the e-mail account stays in the store
    // under its own name.
    EXPECT_EQ(keychain().getRecentLoginAccount()->OpenID, Phone("3800000001"));
    EXPECT_EQ(keychain().getAccount(2, Mail("mia"))->KeyString, "secret-one");
    EXPECT_EQ(facade().CurrentLoginSDKType(), 2);

    // Registering the same address again is the service's refusal, with its own text.
    auth().Register(Mail("mia"), "secret-three", Mail("mia"), "", "");
    // A refusal adds no call, so the test waits for the client to be idle and not for a third
    // call.
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_THAT(errors, ElementsAre(Pair(1007, "账号已存在")));
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_P(Accounts, AWrongPasswordIsRefusedAndLeavesTheGoodOneInTheStore) {
    auth().Register(Mail("kai"), "right-one", Mail("kai"), "", "");
    ASSERT_TRUE(StepUntilCalls(1));
    ASSERT_TRUE(StepUntilIdle());

    auth().Login(2, Mail("kai"), "wrong-one");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_THAT(errors, ElementsAre(Pair(1009, "密码错误")));
    // The one call comes from the registration; the refused login adds none.
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(keychain().getAccount(2, Mail("kai"))->KeyString, "right-one");
    EXPECT_EQ(keychain().getRecentLoginAccount()->KeyString, "right-one");

    // An account the store has never seen is kept at once, whatever the reply.
    auth().Login(2, Mail("nobody"), "any-one");
    ASSERT_TRUE(StepUntilIdle());
    // The first pair is still the wrong password from above; the second says that the account does
    // not exist.
    EXPECT_THAT(errors, ElementsAre(Pair(1009, "密码错误"), Pair(1020, "账号不存在")));
    EXPECT_EQ(keychain().getRecentLoginAccount()->OpenID, Mail("nobody"));
}

TEST_P(Accounts, APurchaseAndAnAnnouncementReachTheScripts) {
    facade().Purchase(3, "gems.small", "order-7", "{}");
    facade().RequestAnnounce(1, "OnAnswer");
    ASSERT_TRUE(StepUntilCalls(2));
    std::vector<std::string> calls = Calls();
    // The two replies may come in either order. Sorting puts "answer" before "recharge", which
    // fixes the indices below.
    std::ranges::sort(calls);
    EXPECT_THAT(calls[0], StartsWith(R"(answer {"ret":0,"list":[{"id":1,"type":"1","title":"Welcome")"));
    EXPECT_EQ(calls[1], "recharge gems.small order-7 3");
}

/// A server that shows the trusted certificate and answers every request in one wrong way.
class Misbehaving {
public:
    explicit Misbehaving(const services::TlsAuthority& authority) : server_(authority.MakeServer()) {
        // Limits how long an idle connection can occupy a server thread, in seconds.
        server_->set_keep_alive_timeout(1);
        server_->Post(R"(/v1/html/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.status = 502;
            response.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
        });
        // No status is set here, so the library sends 200 and only the body is wrong.
        server_->Post(R"(/v1/page/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>maintenance</body></html>", "text/html");
        });
        server_->Post(R"(/v1/empty/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "application/json");
        });
        server_->Post(R"(/v1/missing/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"ret": 0, "kqid": "10001"})", "application/json");
        });
        // The reply is a good login that comes after 2.5 seconds, past the time-out the test sets.
        // A client that still accepted it would record a call, and the test expects none.
        server_->Post(R"(/v1/slow/.*)", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            response.set_content(R"({"ret": 0, "kqid": "1", "token": "late"})", "application/json");
        });
        // Binding comes first, so the port is known before the thread starts. Listening blocks,
        // hence the thread, and the constructor returns only once the server runs, so that a
        // request or a stop finds it listening.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::yield();
    }
    ~Misbehaving() {
        // Stopping makes the listening call return; without it the join would wait forever.
        server_->stop();
        thread_.join();
    }
    std::string Base(std::string_view how) const { return fmt::format("https://127.0.0.1:{}/v1/{}/", port_, how); }

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_P(Accounts, EachBrokenReplyGivesOneErrorAndTheBusyCountReturnsToZero) {
    Misbehaving server(authority());
    // An authority of its own, which the client has not been told to trust. It is declared before
    // the service that uses it and so outlives it.
    const services::TlsAuthority stranger;
    const AccountService untrusted(stranger, {.port = 0, .clientKey = "k3yOfTh3T3st"});
    GameConfig::Current().SetHttpTimeout(1);
    std::vector<int> counts;
    const auto watch = OrvelHTTP::OnHttpTaskChanged().Add([&](int count) { counts.push_back(count); });
    const struct {
        std::string name;
        std::string base;
    } cases[] = {
        {"an HTML error page", server.Base("html")}, {"an HTML page with a good status", server.Base("page")},
        {"an empty reply", server.Base("empty")},    {"a reply without the token", server.Base("missing")},
        {"a time-out", server.Base("slow")},         {"an untrusted certificate", ApiBase(untrusted.Port())},
    };
    for (const auto& entry : cases) {
        errors.clear();
        counts.clear();
        UseApiBase(entry.base);
        auth().Login(2, Mail("ana"), "pass-word");
        ASSERT_TRUE(StepUntilIdle()) << entry.name;
        // Further steps after the client is idle give a repeated error or a late change of the
        // count time to show up.
        Step(40);
        ASSERT_EQ(errors.size(), 1u) << entry.name;
        // All six causes are reported with the same code, 1.
        EXPECT_EQ(errors[0].first, 1) << entry.name;
        // One task begins and ends exactly once: a retry or a double decrement would add entries.
        EXPECT_THAT(counts, ElementsAre(1, 0)) << entry.name;
        EXPECT_FALSE(SDK::Instance()->Loading->IsActiveSelf()) << entry.name << ": the busy indicator has gone";
    }
    // The handler writes to a local list, so it is removed before that list goes away.
    OrvelHTTP::OnHttpTaskChanged().Remove(watch);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(OrvelHTTP::Task(), 0);
}

/// Every file under the folder, and the log, as bytes to search.
std::string Everything(const engine::Path& folder, const std::vector<std::string>& log) {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(file), {});
    }
    // The line break keeps the end of one entry and the start of the next from forming a false
    // match.
    for (const std::string& line : log) all += line + "\n";
    return all;
}

TEST_P(Accounts, NoPasswordOrTokenIsLeftInTheLogOrUnderTheDataFolder) {
    auth().GenerateGuestAccount(Platform::UUID());
    auth().Register(Mail("lee"), "Plain-Pass-42", Mail("lee"), "", "");
    ASSERT_TRUE(StepUntilCalls(2));
    auth().Login(2, Mail("lee"), "Wrong-Pass-42");
    ASSERT_TRUE(StepUntilIdle());
    std::vector<std::string> secrets = {"Plain-Pass-42", "Wrong-Pass-42", registered.at(0).password};
    // The third word of a login call is its token.
    for (const std::string& call : Calls()) secrets.push_back(engine::Split(call, ' ').at(2));
    Restart();
    // Shows that the password really is stored and can be read back, so the search below doesn't
    // pass merely because nothing was kept.
    ASSERT_EQ(keychain().getAccount(2, Mail("lee"))->KeyString, "Plain-Pass-42") << "the store still opens";
    const std::string all = Everything(folder / "data", Logged());
    for (const std::string& secret : secrets) {
        // An empty secret would be found in any text, and a very short one could match by chance
        // or leave too little after the trimming below.
        ASSERT_GE(secret.size(), 12u);
        EXPECT_THAT(all, Not(HasSubstr(secret))) << secret;
        EXPECT_THAT(all, Not(HasSubstr(Base64::Encode(secret)))) << secret;
        // The padding of Base64 depends on where the secret starts, so each of its three alignments is sought.
        for (const std::string& shifted : {"x" + secret, "xx" + secret}) {
            const std::string encoded = Base64::Encode(shifted);
            // The first four characters mix in the filler and the last four depend on what
            // follows, so both are cut. "x" plus the 13 bytes of "Plain-Pass-42" encodes to 20
            // characters; the middle 12 stand for "ain-Pass-".
            EXPECT_THAT(all, Not(HasSubstr(encoded.substr(4, encoded.size() - 8)))) << secret;
        }
    }
}

// Each test runs twice, with false for the managed transport and true for the native one, and the
// name's suffix tells which run failed.
INSTANTIATE_TEST_SUITE_P(Transports, Accounts, Values(false, true),
                         [](const TestParamInfo<bool>& transport) { return transport.param ? "Native" : "Managed"; });

} // namespace
} // namespace tarsk::test
