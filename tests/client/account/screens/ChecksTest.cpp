/*
 * Drives the register page, the login page, the message box and the toast up to the point where a
 * request leaves or a message appears. The register checks are a table: each row changes a few
 * values of a form that would otherwise pass and names the one outcome expected, which fixes the
 * order of the checks as well as their limits. The remaining tests build single pages or boxes
 * after booting and read their fields, toasts and handlers directly. Requests are counted before
 * and after a tap to tell a refused form from a sent one.
 */
#include "client/account/screens/LoginPage.h"
#include "client/account/screens/MessageBoxConfirm.h"
#include "client/account/screens/MessageTip.h"
#include "client/account/screens/RegisterPageByEmail.h"
#include "client/account/screens/RegisterPageByPhone.h"
#include "client/account/screens/SDKUIUtils.h"
#include "client/account/service/AuthSystem.h"
#include "client/account/store/IKeyChain.h"
#include "engine/base/Format.h"
#include "tests/client/account/screens/ScreensTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

constexpr std::string_view kIdNumber = "11010519491231002X";

/// What one submission of a register page gives: the first toast, or "agreement" for the agreement box, or "sent"
/// when the checks passed and the request went out.
struct Submission {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters and
    // digits.
    std::string name;
    bool phone = false;
    // The rows show 1 as a required real name and 2 as an optional one.
    int realNameStatus = 2;
    // Values by the scene object's name, laid over the passing defaults. An empty map submits the
    // defaults as they are.
    std::map<std::string, std::string> fields;
    bool agreed = true;
    // Either "sent", "agreement" or the key of the toast's text, which is looked up in the current
    // language when compared.
    std::string expected;
};

// GoogleTest finds this by the argument's namespace and shows the row's name in a failure instead
// of its raw bytes.
void PrintTo(const Submission& submission, std::ostream* out) {
    *out << submission.name;
}

class RegisterChecks : public AccountScreens, public WithParamInterface<Submission> {};

// Fills a page with passing values, overlays the row's own, submits once and reduces what happened
// to one word or toast. As several fields may be wrong at once, the toast shows which check ran
// first.
TEST_P(RegisterChecks, StopAtTheFirstFailingCheckWithItsToast) {
    const Submission& submission = GetParam();
    Boot();
    Screens().realNameStatus = submission.realNameStatus;
    // The cast gives both branches of the conditional a common type, since the two pages are
    // different classes.
    RegisterPage* page = submission.phone ? static_cast<RegisterPage*>(Screens().CreateRegisterPageByPhone())
                                          : Screens().CreateRegisterPageByEmail();
    Step();
    std::map<std::string, std::string> fields = {{"inputPassword", "abcdef"}, {"inputPasswordConfim", "abcdef"}};
    if (submission.phone) {
        fields["inputPhoneNumber"] = "13800138000";
        fields["inputVerifyCode"] = "1234";
    } else {
        fields["inputEmail"] = "a@b.c";
    }
    // Overrides come last. For "AddressBeforePassword" the address becomes "x" and the password
    // "1" while the confirmation stays "abcdef", so three checks could fail and only the address
    // may be reported.
    for (const auto& [name, value] : submission.fields) fields[name] = value;
    for (const auto& [name, value] : fields) {
        // Inactive objects are searched too, so a field that the page hides is still found and
        // filled.
        SceneObject* field = page->Owner().Search(Inactive::Include, [&](SceneObject& o) { return o.Name() == name; });
        ASSERT_NE(field, nullptr) << name;
        field->GetComponent<canvas::TextField>()->SetValue(value);
    }
    page->toggleAgreement->SetIsOn(submission.agreed);
    // Taken after the page is made, so a request sent while making it would not pass for the
    // submission.
    const std::size_t before = Service().Requests().size();
    TapOn("btnSubmit");
    ASSERT_TRUE(StepUntilIdle());

    // The agreement box outranks a request, and a toast is used only when neither happened. A
    // toast raised by the service's reply therefore does not hide "sent", though it still counts
    // towards the limit of one.
    std::string outcome = Service().Requests().size() > before ? "sent" : "";
    if (Find("MessageBoxConfirm")) outcome = "agreement";
    const std::vector<std::string> toasts = Toasts();
    if (outcome.empty() && !toasts.empty()) outcome = toasts.front();
    // The password text has placeholders for its limits, so it is formatted with 6 and 20 before
    // comparing. The other keys are looked up as they stand.
    const std::string expected =
        submission.expected == "correct_password_format"
            ? Format(TextOf(submission.expected), 6, 20)
            : (submission.expected == "sent" || submission.expected == "agreement" ? submission.expected
                                                                                   : TextOf(submission.expected));
    EXPECT_EQ(outcome, expected);
    EXPECT_LE(toasts.size(), 1u) << "only the first failing check speaks";
    TakeErrors();
}

// The rows sit on both sides of each limit: passwords of 5 and 21 characters fail, while 20 and
// the default 6 pass. "NameWithoutId" shows that an optional real name, once given, still needs
// its number. "PhonePasses" uses a code that is merely well formed, as "sent" says only that the
// request left, not that the service accepted it.
INSTANTIATE_TEST_SUITE_P(
    Pages, RegisterChecks,
    testing::Values(
        Submission{"AgreementComesFirst", false, 2, {{"inputEmail", "no-address"}}, false, "agreement"},
        Submission{"ShortestAddress", false, 2, {}, true, "sent"},
        Submission{"AddressWithoutDot", false, 2, {{"inputEmail", "a@b"}}, true, "correct_email"},
        Submission{"AddressWithoutName", false, 2, {{"inputEmail", "@b.c"}}, true, "correct_email"},
        Submission{
            "AddressBeforePassword", false, 2, {{"inputEmail", "x"}, {"inputPassword", "1"}}, true, "correct_email"},
        Submission{"FiveCharacters",
                   false,
                   2,
                   {{"inputPassword", "abcde"}, {"inputPasswordConfim", "abcde"}},
                   true,
                   "correct_password_format"},
        Submission{"TwentyOneCharacters",
                   false,
                   2,
                   {{"inputPassword", std::string(21, 'a')}, {"inputPasswordConfim", std::string(21, 'a')}},
                   true,
                   "correct_password_format"},
        Submission{"TwentyCharacters",
                   false,
                   2,
                   {{"inputEmail", "twenty@b.c"},
                    {"inputPassword", std::string(20, 'a')},
                    {"inputPasswordConfim", std::string(20, 'a')}},
                   true,
                   "sent"},
        Submission{"ConfirmationDiffers", false, 2, {{"inputPasswordConfim", "abcdeg"}}, true, "password_not_equal"},
        Submission{"OptionalRealNameLeftOut", false, 2, {{"inputEmail", "optional@b.c"}}, true, "sent"},
        Submission{"NameWithoutId", false, 2, {{"inputRealname", "Li"}}, true, "need_idcard"},
        Submission{"RequiredRealName", false, 1, {}, true, "need_realname"},
        Submission{"LowerCaseX",
                   false,
                   1,
                   {{"inputEmail", "idx@b.c"}, {"inputRealname", "Li"}, {"inputIDCardNumber", "11010519491231002x"}},
                   true,
                   "sent"},
        Submission{"WrongCheckCharacter",
                   false,
                   1,
                   {{"inputRealname", "Li"}, {"inputIDCardNumber", "110105194912310021"}},
                   true,
                   "need_idcard"},
        Submission{"EmptyPhone", true, 2, {{"inputPhoneNumber", ""}}, true, "phonenumber_is_empty"},
        Submission{
            "PhoneStartingWithTwo", true, 2, {{"inputPhoneNumber", "23800138000"}}, true, "phonenumber_is_wrong"},
        Submission{"TenDigits", true, 2, {{"inputPhoneNumber", "1380013800"}}, true, "phonenumber_is_wrong"},
        Submission{"CodeWithALetter", true, 2, {{"inputVerifyCode", "12a4"}}, true, "verify_code_is_wrong"},
        Submission{"PhonePasses", true, 2, {}, true, "sent"}),
    [](const auto& test) { return test.param.name; });

TEST(IdNumbers, PassTheCheckCharacterOfTheirFirstSeventeenDigits) {
    // The weighted sum of the first seventeen digits is 167, which leaves 2 modulo 11, and that
    // remainder is written as X.
    EXPECT_TRUE(SDKUIUtils::IsIDNumberValidate(kIdNumber));
    EXPECT_TRUE(SDKUIUtils::IsIDNumberValidate("11010519491231002x"));
    // With 0 in the seventeenth place, whose weight is 2, the sum drops from 167 to 163. That
    // leaves 9 modulo 11, for which the check character is 3.
    EXPECT_TRUE(SDKUIUtils::IsIDNumberValidate("110105194912310003")) << "a digit as the check character";
    // In turn: nothing, a wrong check character, one character too few, one too many, a blank
    // among the digits at the right length, and a trailing newline, which must count as a
    // character rather than be overlooked.
    for (const std::string_view wrong : {"", "110105194912310028", "11010519491231002", "11010519491231002XX",
                                         "1101051949123100 X", "11010519491231002X\n"}) {
        EXPECT_FALSE(SDKUIUtils::IsIDNumberValidate(wrong)) << wrong;
    }
}

class LoginChecks : public AccountScreens {};

TEST_F(LoginChecks, AnEmptyFieldToastsAndTakesTheFocusWhileBlanksAreAPassword) {
    Boot();
    auto& page = *Screens().CreateLoginPage();
    Step();
    // Both fields are emptied in case the page came up with an account filled in.
    page.account->SetValue("");
    page.password->SetValue("");
    TapOn("btnLogin");
    EXPECT_THAT(Toasts(), ElementsAre(TextOf("username_cannot_be_empty")));
    EXPECT_TRUE(page.account->IsFocused());
    page.account->SetValue("nobody@example.org");
    TapOn("btnLogin");
    // The earlier toast may still be showing, so this one only has to be among them.
    EXPECT_THAT(Toasts(), Contains(TextOf("password_cannot_be_empty")));
    EXPECT_TRUE(page.password->IsFocused());

    const std::size_t before = Service().Requests().size();
    // Three blanks are not trimmed to an empty password, so the form passes and a login request
    // goes out.
    page.password->SetValue("   ");
    TapOn("btnLogin");
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_GT(Service().Requests().size(), before);
    EXPECT_EQ(Service().Requests().back().first, "login");
}

TEST_F(LoginChecks, OnADesktopTheListOffersEveryStoredEntryAndFillsItsSecret) {
    // The second argument makes this a desktop; the phone test below boots without it and finds
    // the list hidden.
    Boot(std::nullopt, true);
    IKeyChain& store = *Screens().core()->authSystem()->keychain;
    // Stored before the page is made, so that the page finds both kinds of entry, the guest as
    // type 1 and the own account as type 2.
    store.setAccount(1, "guest-7", "guest-secret", std::nullopt, std::nullopt);
    store.setAccount(2, "own@example.org", "own-secret", std::nullopt, std::nullopt);
    auto& page = *Screens().CreateLoginPage();
    Step();
    ASSERT_TRUE(page.accountList->Owner().IsActiveInHierarchy());
    EXPECT_THAT(page.accountList->Options(), IsSupersetOf({"guest-7", "own@example.org"}));

    TapOn("accountList");
    ASSERT_TRUE(page.accountList->IsShown());
    const auto& options = page.accountList->Options();
    // The position is looked up because the order of the entries is not promised. A guest entry in
    // third place is tapped as "item 2".
    const auto guest = std::ranges::find(options, "guest-7") - options.begin();
    TapOn(fmt::format("item {}", guest));
    EXPECT_FALSE(page.accountList->IsShown());
    EXPECT_EQ(page.account->Value(), "guest-7");
    EXPECT_EQ(page.password->Value(), "guest-secret");
}

TEST_F(LoginChecks, OnAPhoneTheListIsHidden) {
    Boot();
    auto& page = *Screens().CreateLoginPage();
    Step();
    EXPECT_FALSE(page.accountList->Owner().IsActiveInHierarchy());
}

class Boxes : public AccountScreens {};

TEST_F(Boxes, AConfirmOnlyBoxStandsInTheMiddleAndConfirmRunsItsHandlersFirst) {
    Boot();
    MessageBoxConfirm& box = *MessageBoxConfirm::CreateMessageBox("Proceed?", false, nullptr);
    std::vector<std::string> heard;
    // The handlers are added after the box is made but before it is stepped or tapped. The
    // specific handler must be heard before the general one, and the cancel handler not at all.
    box.OnConfirm += [&] { heard.push_back("confirm"); };
    box.OnCancel += [&] { heard.push_back("cancel"); };
    box.OnReturn += [&](bool confirmed) { heard.push_back(confirmed ? "return yes" : "return no"); };
    Step();
    EXPECT_FALSE(box.CancelBtn->Owner().IsActiveSelf());
    // With the cancel button off, the confirm button is centred, which puts its local x at exactly
    // 0.
    EXPECT_EQ(box.ConfirmBtn->GetTransform().LocalPosition().x, 0);
    EXPECT_EQ(static_cast<const toolkit::Label&>(*box.ConfirmText).Text(), TextOf("default_confirm"));
    TapOn("btnConfirm");
    EXPECT_THAT(heard, ElementsAre("confirm", "return yes"));
    EXPECT_EQ(Find("MessageBoxConfirm"), nullptr);
}

TEST_F(Boxes, AToastSlidesInAndIsGoneTwoSecondsAfterItCame) {
    Boot();
    MessageTip& tip = *MessageTip::CreateTips("Saved", nullptr);
    // A copy, since the toast moves away from this position with the first step.
    const Vector3 start = tip.startPosistion;
    Step();
    EXPECT_NE(tip.GetTransform().LocalPosition(), start);
    StepSeconds(0.6);
    EXPECT_EQ(tip.GetTransform().LocalPosition(), tip.endPosition);
    EXPECT_THAT(Toasts(), ElementsAre("Saved"));
    // Together with the 0.6 seconds above this makes 2.1, just past the toast's two seconds. The
    // toast may no longer exist by now, so it is looked for by its text and not through the
    // reference.
    StepSeconds(1.5);
    EXPECT_TRUE(Toasts().empty());
}

} // namespace
} // namespace tarsk::test
