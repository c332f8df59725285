/*
 * Checks the texts of the account screens in each supported language. The first part brings up one
 * page after another and compares each visible label with its key's text and its box, saving a
 * picture on request. The second part works on the text tables alone, comparing every key's
 * translations with the default by script and placeholders. The last tests cover a key that no
 * table holds and a game that has no account screens at all. Pages are removed before the next
 * comes up, because the label check reads the whole scene.
 */
#include "client/account/Localize.h"
#include "client/account/screens/LocalizeHelper.h"
#include "client/account/screens/MessageBoxConfirm.h"
#include "client/account/screens/MessageTip.h"
#include "engine/application/Application.h"
#include "engine/base/Text.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Scene.h"
#include "tests/client/account/screens/ScreensTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// Each page of the screens in one language, saved as a picture where TARSK_SCREENSHOTS names a folder.
class Look : public AccountScreens, public WithParamInterface<std::string> {
protected:
    void Shoot(const std::string& page) {
        // The page is stepped before its labels are measured or drawn, so that it has had frames
        // to set itself up.
        Step(2);
        CheckLabels(page);
        if (const char* shots = std::getenv("TARSK_SCREENSHOTS")) {
            application->SaveScreenshot(Path(shots) / fmt::format("{}-{}.png", GetParam(), page));
        }
    }

    /// Every text shown says what its key says in this language, and fits its box at a size that still reads.
    void CheckLabels(const std::string& page) {
        for (canvas::Text* text : Scene::Current().FindAll<canvas::Text>()) {
            // Hidden labels are skipped, so a text is checked only on the pages that really show
            // it.
            if (!text->Owner().IsActiveInHierarchy() || !text->IsEnabled()) continue;
            const auto* helper = text->Owner().GetComponent<LocalizeHelper>();
            if (helper && helper->LocalizeIndex) {
                // Only labels that carry a key are compared; others are just measured. The cast is
                // needed because inside canvas::Text the name Text means the class, which hides
                // the label's method.
                EXPECT_EQ(static_cast<const toolkit::Label&>(*text).Text(), TextOf(*helper->LocalizeIndex))
                    << page << " " << text->Owner().Name();
            }
            const Vector2 printed = text->CalculatePrintedSize();
            // One unit of slack allows for the box width being a whole number while the printed
            // width is a fraction.
            EXPECT_LE(printed.x, static_cast<float>(text->Width()) + 1) << page << " " << text->Owner().Name();
            if (text->GetOverflow() == toolkit::Label::Overflow::ShrinkContent) {
                // Shrinking may take away at most three tenths of the size: a label set at 20 may
                // be printed at 14 but not at 13. Multiplying both sides avoids a division.
                EXPECT_GE(text->PrintedFontSize() * 10, text->FontSize() * 7)
                    << page << ": " << static_cast<const toolkit::Label&>(*text).Text() << " shrank too far";
            }
        }
    }
};

TEST_P(Look, EveryPageShowsItsTextsInTheLanguageWithinTheirBoxes) {
    // English is the default and is reached by naming no language, which tests the fallback as
    // well.
    Boot(GetParam() == "en" ? std::nullopt : std::optional(GetParam()));
    Facade().chooseSDK(2, 0);
    Shoot("chooser");

    Screens().CreateLoginPage();
    Shoot("login");
    Find("LoginPage")->Destroy();

    // Set before both register pages are made, so that they are built with the real name required.
    Screens().realNameStatus = 1;
    Screens().CreateRegisterPageByEmail();
    Shoot("register-email");
    Find("RegisterPageByEmail")->Destroy();

    Screens().CreateRegisterPageByPhone();
    Shoot("register-phone");
    Find("RegisterPageByPhone")->Destroy();

    // This page already exists in the screens, so it is switched on and off instead of being
    // created and destroyed.
    Screens().SelectRegisterPage->SetActive(true);
    Shoot("register-select");
    Screens().SelectRegisterPage->SetActive(false);

    MessageBoxConfirm::CreateMessageBox(TextOf("login_tourist_content"), nullptr, std::nullopt, std::nullopt);
    MessageTip::CreateTips(TextOf("guest_account_not_valid"), nullptr);
    // Gives the toast time to slide in, so that it is measured and pictured in view.
    Step(15);
    Shoot("confirm-and-toast");
    Find("MessageBoxConfirm")->Destroy();

    // Brings up the busy indicator without a real request. It comes last because nothing here
    // takes it down again.
    Screens().OnHttpTaskChanged(1);
    Shoot("busy");
}

INSTANTIATE_TEST_SUITE_P(Languages, Look, testing::Values("en", "ko", "zh-CN"));

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

/// Whether a text holds a character of the ranges.
bool HasScript(const std::string& text, char32_t first, char32_t last) {
    // Compared by code point, as a single Hangul or Chinese character takes several bytes in
    // UTF-8. One match is enough, so a translation may still contain Latin words or digits.
    for (const char32_t c : engine::DecodeUtf8(text)) {
        if (c >= first && c <= last) return true;
    }
    return false;
}

// Collects each brace group in order of appearance, repeats included: "{0} to {1}" gives "{0}" and
// "{1}". Comparing two results therefore also demands the same order.
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        found.push_back(text.substr(at, text.find('}', at) - at + 1));
    }
    return found;
}

class Texts : public AccountScreens {};

TEST_F(Texts, KoreanAndChineseHaveEveryTextInTheirOwnScriptWithTheDefaultsPlaceholders) {
    Boot();
    for (const std::string_view key : Localize::kKeys) {
        // The culture is global, so it is set before every lookup, and each round goes back to the
        // default left by the previous key's Chinese.
        Localize::SetCulture(std::nullopt);
        const std::string english = TextOf(key);
        ASSERT_FALSE(english.empty()) << key;
        Localize::SetCulture("ko-KR");
        const std::string korean = TextOf(key);
        Localize::SetCulture("zh-CN");
        const std::string chinese = TextOf(key);
        // An address is the same in every language and has no characters of either script, so it
        // is only compared for equality.
        if (key == "service_policy_url") {
            EXPECT_EQ(korean, english);
            EXPECT_EQ(chinese, english);
            continue;
        }
        EXPECT_TRUE(HasScript(korean, 0xAC00, 0xD7A3)) << key << ": " << korean;
        EXPECT_TRUE(HasScript(chinese, 0x4E00, 0x9FFF)) << key << ": " << chinese;
        EXPECT_EQ(Placeholders(korean), Placeholders(english)) << key;
        EXPECT_EQ(Placeholders(chinese), Placeholders(english)) << key;
    }
}

TEST_F(Texts, ALabelWhoseKeyNoTableHoldsKeepsItsTextAndSaysSo) {
    Boot();
    SceneObject& label = SceneObject::Create("label");
    // Kept inactive while it is put together, so that the helper starts with its key already set
    // when the label is switched on.
    label.SetActive(false);
    auto& text = label.AddComponent<canvas::Text>();
    text.SetText("as made");
    label.AddComponent<LocalizeHelper>().LocalizeIndex = "no_such_text";
    label.SetActive(true);
    EXPECT_EQ(static_cast<const toolkit::Label&>(text).Text(), "as made");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can not find localization string named:no_such_text")));
}

class Dialogs : public AccountScreens {};

TEST_F(Dialogs, AGameWithoutTheAccountScreensShowsNoBoxOrToastAndGoesOn) {
    Start(); // An empty package: there are no screens to make.
    // Both kinds of dialog return null when there is nothing to build them from, so a caller has
    // to check the result before using it.
    EXPECT_EQ(MessageTip::CreateTips("a toast", nullptr), nullptr);
    EXPECT_EQ(MessageBoxConfirm::CreateMessageBox("a question", false, nullptr), nullptr);
    EXPECT_EQ(MessageBoxConfirm::CreateMessageBox("a question", nullptr, std::nullopt, std::nullopt), nullptr);
    EXPECT_THAT(TakeErrors(), Each(HasSubstr("the account screens \"SDKMain\" are missing")));
}

} // namespace
} // namespace tarsk::test
