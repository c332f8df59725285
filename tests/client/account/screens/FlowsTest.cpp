/*
 * Plays whole account journeys against the test service and checks what is left on the screens, in
 * the account store and in the list of logins. Each journey opens the chooser, taps and types as a
 * player would, then steps the game until a login arrives or no work is pending. All of them run
 * once per transport, chosen by the test's parameter. A second group replaces the service with a
 * local TLS server that replies badly, and expects the login page to end in a single toast.
 */
#include "client/account/Localize.h"
#include "client/account/screens/LoginPage.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/account/service/SDKConfig.h"
#include "client/account/store/IKeyChain.h"
#include "client/core/GameConfig.h"
#include "client/core/ciphers/Base64.h"
#include "client/ui/UIManager.h"
#include "engine/application/Application.h"
#include "engine/base/Files.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "tests/client/account/screens/ScreensTest.h"

#include <httplib.h>

namespace tarsk::test {
namespace {

using namespace engine;

/// A national ID number whose check character is "X".
constexpr std::string_view kIdNumber = "11010519491231002X";

/// A player goes through the real screens against the account service, over the managed transport unless a test
/// asks for the native one.
class Flows : public AccountScreens, public WithParamInterface<bool> {
protected:
    void Open() {
        Boot();
        // Set after booting and before the screens open. The restart test has to set it again
        // after its restart.
        GameConfig::Current().androidNativeHttp = GetParam();
        // A second argument of 0 opens the chooser, whereas 1 goes straight to the form: the login
        // page for type 2, the confirmation box for type 1.
        Facade().chooseSDK(2, 0);
        Step();
        ASSERT_TRUE(Screens().IsShown());
    }

    IKeyChain& Store() { return *Screens().core()->authSystem()->keychain; }

    /// Registers a new account by e-mail through the page, which ends in its login.
    void RegisterByEmail(const std::string& email, const std::string& password) {
        // Starts from the chooser, so Open must have run. A failed assertion here leaves only this
        // helper, and the calling test goes on.
        TapOn("btnRegisterA");
        ASSERT_NE(Find("RegisterPageByEmail"), nullptr);
        TypeInto("inputEmail", email);
        TypeInto("inputPassword", password);
        TypeInto("inputPasswordConfim", password);
        // Opened from the chooser, the page asks for the real name.
        TypeInto("inputRealname", "\u674e\u96f7");
        TypeInto("inputIDCardNumber", std::string(kIdNumber));
        TapOn("toggleAgreement");
        TapOn("btnSubmit");
        // Waits for the first login, so this helper suits only a test in which nobody has logged
        // in yet.
        ASSERT_TRUE(StepUntilLogins(1)) << ::testing::PrintToString(Toasts());
        ASSERT_TRUE(StepUntilIdle());
    }

    static std::string NewEmail() {
        // The counter separates calls within a process and the process ID separates test
        // processes, so no address is registered twice.
        static int count = 0;
        return fmt::format("player{}.{}@example.org", ++count, ::getpid());
    }
    static std::string NewPhone() {
        static int count = 0;
        // Always eleven digits for up to 9999 calls: process 1234567 gives 34567 and the first
        // call 0001, which makes 13345670001. Shorter process IDs are padded with zeros.
        return fmt::format("13{:05}{:04}", ::getpid() % 100000, ++count);
    }
};

TEST_P(Flows, AGuestConfirmsAndIsLoggedInWithANewAccountThatTheStoreKeeps) {
    Open();
    TapOn("btnGuestA");
    ASSERT_NE(Find("MessageBoxConfirm"), nullptr);
    TapOn("btnConfirm");
    ASSERT_TRUE(StepUntilLogins(1));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Logins().size(), 1u);
    EXPECT_FALSE(Screens().IsShown()) << "a login hides the screens";
    EXPECT_FALSE(BusyShown());
    // Type 1 is the guest's, type 2 the one that e-mail and phone registrations are stored under.
    const auto guest = Store().getRecentUsedAccount(1);
    ASSERT_TRUE(guest);
    EXPECT_TRUE(guest->KeyString && !guest->KeyString->empty());

    // The next guest login takes the stored account rather than a new one.
    Facade().chooseSDK(1, 1);
    TapOn("btnConfirm");
    ASSERT_TRUE(StepUntilLogins(2));
    // The box is confirmed again, yet the same account must come back, which shows that the stored
    // guest was reused.
    EXPECT_EQ(Logins()[1], Logins()[0]);
}

TEST_P(Flows, CancellingTheGuestBoxLeavesTheScreensUpAndNobodyLoggedIn) {
    Open();
    TapOn("btnGuestA");
    TapOn("btnCancel");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(Logins().empty());
    EXPECT_TRUE(Screens().IsShown());
    EXPECT_EQ(Find("MessageBoxConfirm"), nullptr);
}

TEST_P(Flows, AnEmailRegistrationLogsTheNewAccountInAndClosesThePage) {
    Open();
    const std::string email = NewEmail();
    RegisterByEmail(email, "s3cret-pass");
    EXPECT_EQ(Find("RegisterPageByEmail"), nullptr);
    EXPECT_FALSE(Screens().IsShown());
    const auto stored = Store().getAccount(2, email);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->KeyString, "s3cret-pass");
}

TEST_P(Flows, APhoneRegistrationWaitsForTheCodeThatTheServiceSent) {
    Open();
    Screens().OpenRegisterPage();
    ASSERT_TRUE(StepUntil([&] { return Find("SelectRegisterPage") != nullptr; }));
    // With the real name optional here, the phone page is submitted below without a name or an ID
    // number.
    EXPECT_EQ(Screens().realNameStatus, 2) << "as the service answers";
    ASSERT_TRUE(StepUntilIdle());
    TapOn("btnPhone");
    ASSERT_NE(Find("RegisterPageByPhone"), nullptr);
    EXPECT_EQ(Find("SelectRegisterPage"), nullptr);
    const std::string phone = NewPhone();
    TypeInto("inputPhoneNumber", phone);
    TapOn("btnSendCode");
    // The code is read from the service itself. Waiting for it here is also what allows it to be
    // dereferenced further down.
    ASSERT_TRUE(StepUntil([&] { return Service().PhoneCode(phone).has_value(); }));
    ASSERT_TRUE(StepUntilIdle());
    // Accepts "(59s)" down to "(50s)". The cast reaches the label's Text(), because inside
    // canvas::Text that name means the class itself.
    EXPECT_THAT(
        static_cast<const toolkit::Label&>(*Find("btnSendCode")->Child("label")->GetComponent<canvas::Text>()).Text(),
        ContainsRegex("\\(5[0-9]s\\)"))
        << "the button counts the minute down; a busy machine may have let a second or two go by";

    TypeInto("inputVerifyCode", *Service().PhoneCode(phone));
    TypeInto("inputPassword", "phone-pass-1");
    TypeInto("inputPasswordConfim", "phone-pass-1");
    TapOn("toggleAgreement");
    TapOn("btnSubmit");
    ASSERT_TRUE(StepUntilLogins(1)) << ::testing::PrintToString(Toasts());
    EXPECT_EQ(Find("RegisterPageByPhone"), nullptr);
    EXPECT_TRUE(Store().getAccount(2, phone));
}

TEST_P(Flows, AWrongPasswordToastsTheServicesMessageAndKeepsTheGoodOne) {
    Open();
    const std::string email = NewEmail();
    RegisterByEmail(email, "Right-Pass-77");
    Facade().chooseSDK(2, 1);
    ASSERT_NE(Find("LoginPage"), nullptr);
    EXPECT_TRUE(Facade().isClickEmailLogin);
    auto& page = *Find("LoginPage")->GetComponent<LoginPage>();
    EXPECT_EQ(page.account->Value(), email) << "the newest account fills the page";

    // Emptied first, so that the wrong password is the whole value whatever the page had filled
    // in.
    page.password->SetValue("");
    TypeInto("password", "Wrong-Pass-77");
    TapOn("btnLogin");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Logins().size(), 1u);
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_NE(Find("LoginPage"), nullptr) << "the page stays for another try";
    EXPECT_FALSE(BusyShown());
    // A refused login must not overwrite the stored secret, or the next automatic login would fail
    // with it.
    EXPECT_EQ(Store().getAccount(2, email)->KeyString, "Right-Pass-77");

    page.password->SetValue("Right-Pass-77");
    TapOn("btnLogin");
    ASSERT_TRUE(StepUntilLogins(2));
    Step();
    EXPECT_EQ(Find("LoginPage"), nullptr);
    EXPECT_FALSE(Facade().isClickEmailLogin);

    // What was typed on the screens is nowhere in the log or the data folder, in clear or in Base64.
    std::string all;
    // Runs after both attempts, so that the files and the log cover the refused password as well
    // as the accepted one.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "data")) {
        if (entry.is_regular_file()) all += ReadTextFile(entry.path());
    }
    for (const std::string& line : Logged()) all += line + "\n";
    for (const std::string secret : {"Right-Pass-77", "Wrong-Pass-77"}) {
        EXPECT_THAT(all, Not(HasSubstr(secret)));
        // Base64 depends on where the secret falls within a group of three bytes, so all three
        // offsets are tried. The first and last four characters may also depend on neighbouring
        // bytes or padding and are cut off. The 13-byte secrets encode to 20 characters at every
        // offset, of which the middle 12 are searched for.
        for (const std::string& shifted : {secret, "x" + secret, "xx" + secret}) {
            const std::string encoded = Base64::Encode(shifted);
            EXPECT_THAT(all, Not(HasSubstr(encoded.substr(4, encoded.size() - 8)))) << secret;
        }
    }
}

TEST_P(Flows, AfterARestartTheRecentAccountLogsInByItselfUntilTheFirstLogout) {
    Open();
    RegisterByEmail(NewEmail(), "again-pass");
    Restart();
    GameConfig::Current().androidNativeHttp = GetParam();
    Facade().chooseSDK(2, 0);
    // The restart is expected to begin the list of logins anew, so this first login is the
    // automatic one and not the registration's.
    ASSERT_TRUE(StepUntilLogins(1));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(Screens().IsShown());

    Screens().Logout();
    // Showing the screens again is what could start an automatic login. The count below must
    // therefore stay at one.
    Screens().Show(true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Logins().size(), 1u) << "no automatic login after a logout";
    EXPECT_TRUE(Screens().IsShown());
}

TEST_P(Flows, TheBackKeyCancelsTheLoginPageAndThenAsksBeforeQuitting) {
    Open();
    TapOn("btnAccountA");
    ASSERT_NE(Find("LoginPage"), nullptr);
    Press(Key::Back);
    EXPECT_EQ(Find("LoginPage"), nullptr);
    EXPECT_FALSE(Facade().isClickEmailLogin);
    // The first press is used up by the login page and must not raise the quit question as well.
    EXPECT_EQ(ioo::uiManager()->MsgBoxCount(), 0);

    Press(Key::Back);
    ASSERT_TRUE(StepUntil([] { return ioo::uiManager()->MsgBoxCount() == 1; }));
    EXPECT_FALSE(application->IsQuitRequested());
    Press(Key::Back);
    EXPECT_EQ(ioo::uiManager()->MsgBoxCount(), 0) << "the back key cancels the question";
    EXPECT_FALSE(application->IsQuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Transports, Flows, testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Native" : "Managed"; });

/// A server that answers every account request badly, each in its own way; the untrusted one answers well, under a
/// certificate that the client does not trust.
class Failures : public AccountScreens, public WithParamInterface<std::string> {};

TEST_P(Failures, EveryBrokenReplyEndsInOneToastAndTheBusyIndicatorGoes) {
    const std::string kind = GetParam();
    const services::TlsAuthority stranger;
    // The authority is declared before the server, and both before the thread and its stop guard.
    // Destruction runs backwards, so the thread is joined before the server goes.
    const std::unique_ptr<httplib::SSLServer> server =
        kind == "untrusted" ? stranger.MakeServer() : Authority().MakeServer();
    // "empty" claims JSON but has no body, "members" is valid JSON with nothing beyond its return
    // code, and "slow" sleeps 2.5 seconds before it returns. "untrusted" sends the same body as
    // "members" and differs by its certificate.
    server->Post(R"(/v1/(.+))", [kind](const httplib::Request&, httplib::Response& response) {
        if (kind == "html") response.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
        if (kind == "empty") response.set_content("", "application/json");
        if (kind == "members" || kind == "untrusted") response.set_content(R"({"ret": 0})", "application/json");
        if (kind == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    });
    // Limits how long an idle kept-alive connection can occupy the server, and with it the
    // shutdown at the end.
    server->set_keep_alive_timeout(1);
    // Bound before the thread starts, so the free port the system picked is known when the address
    // is built.
    const int port = server->bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server->listen_after_bind(); });
    // Runs on every way out, including a failed assertion. Destroying a thread that is still
    // joinable would end the whole process.
    const ScopeExit stop([&] {
        server->stop();
        serving.join();
    });
    Boot();
    GameConfig::Current().httpTimeout = 1;
    SDKConfig& config = SDKConfig::Current();
    // Both addresses lead to this server, whichever the client uses, and their "/v1/" prefix is
    // what the handler's pattern matches.
    config.remoteServer = config.remoteServerTest = fmt::format("https://127.0.0.1:{}/v1/", port);
    Facade().chooseSDK(2, 1);
    auto& page = *Find("LoginPage")->GetComponent<LoginPage>();
    page.account->SetValue("someone@example.org");
    page.password->SetValue("any-pass");
    TapOn("btnLogin");
    ASSERT_TRUE(StepUntil([&] { return !Toasts().empty(); }));
    // Going on until nothing is pending gives a second toast the chance to appear before they are
    // counted.
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_FALSE(BusyShown());
    EXPECT_TRUE(Logins().empty());
    TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(Replies, Failures, testing::Values("html", "empty", "members", "slow", "untrusted"));

} // namespace
} // namespace tarsk::test
