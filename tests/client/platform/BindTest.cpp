/*
 * Tests binding a guest account to an email account, to Facebook or to Google, and checks that the
 * binding outlives a restart. The tests drive the client through Lua calls and compare the line
 * that the scripts note for the answer. A successful bind takes two steps: guestBindAccount brings
 * the answer, then setGuestBindAccountStatus reports the result back to the client. After
 * Restart() the bound login must lead to the account that the guest had.
 */
#include "client/account/service/AuthSystem.h"
#include "client/account/service/SDKCore.h"
#include "client/account/store/IKeyChain.h"
#include "client/platform/SDKManager.h"
#include "engine/base/Format.h"
#include "engine/device/desktop/DesktopActivity.h"
#include "engine/device/desktop/DesktopFacebook.h"
#include "tests/client/platform/ProvidersTest.h"

namespace tarsk::test {
namespace {

using engine::DesktopFacebook;
using Outcome = engine::DesktopActivity::Outcome;

class GuestBinds : public ProvidersTest {
protected:
    /// A name that no other test of the suite uses, since the service keeps its accounts.
    static std::string Unique(std::string_view stem) {
        // One counter serves all stems, so a first call with "player" gives "player1" and a
        // following one with "facebook-user-" gives "facebook-user-2".
        static int count = 0;
        return fmt::format("{}{}", stem, ++count);
    }
    static std::shared_ptr<AuthSystem> Auth() { return SDKCore::Instance()->authSystem(); }
    // Starts a bind, waits until the scripts have noted one entry more than before, and returns
    // the newest entry. It suits only binds that answer the scripts; one that ends in a tip alone
    // would wait in vain.
    std::string Bind(int entrance, const std::string& input = "") {
        const std::size_t before = Calls().size();
        Run(fmt::format("ioo.sdkManager:guestBindAccount({}, '{}')", entrance, input));
        EXPECT_TRUE(PumpUntilCalls(before + 1));
        return Calls().back();
    }
};

// The cases follow the order of the checks: number of parts, equal emails, equal passwords, email
// form, password length, guest on record. Each input passes the checks ahead of the one that
// refuses it, so reordering the checks can change the message. Emails are compared with their
// case. Passwords of 5 and 21 characters are refused, while 6 and 20 get as far as the guest
// lookup.
TEST_F(GuestBinds, AnEmailBindRefusesInputThatFailsItsChecksInOrder) {
    const std::string format = engine::Format(Text("correct_password_format"), 6, 20);
    const std::pair<std::string, std::string> cases[] = {
        {"a@b.cd|a@b.cd|secret1", Text("guestBindEmail_InforNoComplete")},
        {"a@b.cd|a@b.cd|secret1|secret1|x", Text("guestBindEmail_InforNoComplete")},
        {"a@b.cd|A@b.cd|secret1|secret1", Text("guestBindEmail_EmailNotEqual")},
        {"a@b.cd|a@b.cd|secret1|secret2", Text("guestBindEmail_PwdNotEqual")},
        {"a@-.cd|a@-.cd|secret1|secret1", Text("correct_email")},
        {"a@bcd.|a@bcd.|secret1|secret1", Text("correct_email")},
        {"a@b.cd|a@b.cd|12345|12345", format},
        {"a@b.cd|a@b.cd|123456789012345678901|123456789012345678901", format},
        // White space around the parts goes before the checks; a guest must be on record for the rest.
        {" a@b.cd |a@b.cd| 123456 |123456 ", Text("guestBind_GuestAccountNotFound")},
        {"a@b.cd|a@b.cd|12345678901234567890|12345678901234567890", Text("guestBind_GuestAccountNotFound")},
    };
    Run("ioo.sdkManager:chooseSDK(1, 0)");
    for (const auto& [input, message] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Bind(2, input), "bind 0 | nil | nil | " + message);
    }
    // The entrance of the last attempt stays set although the binds were refused.
    EXPECT_EQ(Eval("ioo.sdkManager.GuestBindEntrance"), "2");
}

TEST_F(GuestBinds, AGuestBoundByEmailSignsInToTheSameAccountAfterARestart) {
    const std::string guest = GuestLogin();
    ASSERT_FALSE(guest.empty());
    const std::string email = Unique("player") + "@example.org";
    const std::string answer = Bind(2, email + "|" + email + "|secret1|secret1");
    EXPECT_EQ(answer, fmt::format("bind 2 | {} | {} | {}", guest, Auth()->cachedToken, email))
        << "the own account keeps the guest's progress";
    Run("ioo.sdkManager:setGuestBindAccountStatus(true, 2, 'ignored', 'ignored')");
    EXPECT_EQ(ioo::sdkManager()->CurrentLoginSDKType(), 2);
    // The flag reads "false" after a reported success and "true" after a reported failure, which
    // the last test of the suite checks.
    EXPECT_EQ(Eval("ioo.sdkManager.IsGuestHaveBind"), "false");
    const std::optional<innerAuth> record = Auth()->keychain->getRecentUsedAccount(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->RealOpenId, email) << "the guest record now leads to the own account";
    EXPECT_FALSE(Logs({Auth()->cachedToken, "secret1"}));

    Restart();
    Run("ioo.sdkManager:chooseSDK(2, 0)");
    ASSERT_TRUE(PumpUntilCalls(1));
    // The own account is chosen as type 2 but its login reaches the scripts as platform 0, with
    // the guest's id.
    EXPECT_EQ(Calls().back(), "login 0 " + guest);
    EXPECT_FALSE(Logs({"secret1"}));
}

TEST_F(GuestBinds, AGuestBoundByFacebookSignsInToTheSameAccountAfterARestart) {
    const std::string user = Unique("facebook-user-");
    DesktopFacebook::Current().user = user;
    const std::string guest = GuestLogin();
    // Entrance 5 is answered with login type 51, just as entrance 6 is answered with 52.
    const std::string answer = Bind(5);
    EXPECT_THAT(answer, StartsWith(fmt::format("bind 51 | {} | sandbox-facebook-token-", user)));
    EXPECT_THAT(answer, EndsWith(" | "));
    EXPECT_EQ(Busy(), 0);
    Run(fmt::format("ioo.sdkManager:setGuestBindAccountStatus(true, 51, '{}', 'sandbox-facebook-token-1')", user));
    EXPECT_EQ(ioo::sdkManager()->CurrentLoginSDKType(), 51);

    Restart();
    DesktopFacebook::Current().user = user;
    Run("ioo.sdkManager:chooseSDK(51, 1)");
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_EQ(Calls().back(), "login 51 " + user);
    // The login carries the Facebook user's id, not the guest's, so only the account service can
    // tell which account it leads to.
    EXPECT_EQ(ServiceLoginOfLastResult(), guest);
    EXPECT_FALSE(Logs({"sandbox-facebook-token"}));
}

TEST_F(GuestBinds, AGuestBoundByGoogleSignsInToTheSameAccountAfterARestart) {
    const std::string guest = GuestLogin();
    const std::string answer = Bind(6);
    EXPECT_THAT(answer, MatchesRegex(R"(bind 52 \| sandbox-google \| sandbox-token-[0-9]+ \| nil)"));
    EXPECT_EQ(Eval("Com.Orvel.Framework.Manager.Global_Google_SignIn_Config.IsGoogleSignInWithGuestBind"), "false");
    Run("ioo.sdkManager:setGuestBindAccountStatus(true, 52, 'sandbox-google', 'sandbox-token-1')");

    Restart();
    Run("ioo.sdkManager:chooseSDK(52, 1)");
    ASSERT_TRUE(PumpUntilCalls(1));
    EXPECT_EQ(Calls().back(), "login 52 sandbox-google");
    EXPECT_EQ(ServiceLoginOfLastResult(), guest);
    EXPECT_FALSE(Logs({"sandbox-token-"}));
}

TEST_F(GuestBinds, AProviderBindThatTheProviderRefusesAnswersPlatformZeroAndBindsNothing) {
    GuestLogin();
    DesktopFacebook::Current().scenario.Set("facebook.login", Outcome::Cancel);
    EXPECT_EQ(Bind(5), "bind 0 |  |  | " + Text("login_facebook_login_cancelled"));
    EXPECT_EQ(Busy(), 0);

    engine::DesktopActivity::Current().SetOutcome("googleBind", Outcome::Cancel);
    // Run directly, since Bind() would wait for an entry that a cancelled Google bind does not
    // add.
    Run("ioo.sdkManager:guestBindAccount(6, '')");
    ASSERT_TRUE(PumpUntil([&] { return std::ranges::find(tips, Text("login_google_cancelled")) != tips.end(); }));
    EXPECT_EQ(Eval("Com.Orvel.Framework.Manager.Global_Google_SignIn_Config.IsGoogleSignInWithGuestBind"), "false");
    // The two entries are the guest login and the refused Facebook bind.
    EXPECT_EQ(Calls().size(), 2u) << "a Google error tips and tells the scripts nothing";

    Run("ioo.sdkManager:setGuestBindAccountStatus(false, 51, 'nobody', '')");
    EXPECT_EQ(Eval("ioo.sdkManager.IsGuestHaveBind"), "true");
}

} // namespace
} // namespace tarsk::test
