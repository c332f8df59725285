#include "client/core/Util.h"

#include "client/core/ComponentUtils.h"
#include "client/core/Const.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Widget.h"
#include "tests/client/core/CoreTest.h"

#include <cstdlib>
#include <ctime>

namespace tarsk::test {
namespace {

using engine::Value;

class Settings : public CoreTest {};

TEST_F(Settings, KeysCarryTheApplicationPrefixAndTheAccount) {
    EXPECT_EQ(Util::GetAppKey("music"), "tarsk_music");
    EXPECT_EQ(Util::GetKey("x"), "tarsk__x");
    Util::SetUserId("123");
    EXPECT_EQ(Util::GetKey("x"), "tarsk_123_x");
}

TEST_F(Settings, AStoreIsOnDiskAtOnceAndEachScopeHasItsOwnValue) {
    Util::SetUserId("7");
    Util::SetString("name", "app", false);
    Util::SetString("name", "account", true);
    Util::SetInt("count", 3, false);
    Util::SetFloat("volume", 0.5f, true);
    EXPECT_THAT(engine::ReadTextFile(options.data / "preferences"),
                AllOf(HasSubstr("tarsk_name"), HasSubstr("tarsk_7_name"), HasSubstr("tarsk_count")));
    EXPECT_EQ(Util::GetString("name", false), "app");
    EXPECT_EQ(Util::GetString("name", true), "account");
    EXPECT_EQ(Util::GetInt("count", false), 3);
    EXPECT_EQ(Util::GetFloat("volume", 1, true), 0.5f);
    Util::SetString("count", "now a text", false);
    EXPECT_EQ(Util::GetString("count", false), "now a text");

    Util::RemoveData("name", true);
    EXPECT_FALSE(Util::HasKey("name", true));
    EXPECT_TRUE(Util::HasKey("name", false));
    EXPECT_EQ(Util::GetInt("absent", false), 0);
    EXPECT_EQ(Util::GetFloat("absent", 2.5f, false), 2.5f);
    EXPECT_EQ(Util::GetString("absent", true), "");
}

class Screens : public CoreTest {};

TEST_F(Screens, TheViewportKeepsTheReferenceRatioInTheMiddle) {
    struct Case {
        int width, height;
        engine::Rect viewport;
        bool low, high;
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 1, 1}, false, false},
        {1080, 1920, {0, 0, 1, 1}, false, false},
        {1080, 2160, {0, 0.0555556f, 1, 0.8888889f}, false, true},
        {1536, 2048, {0.125f, 0, 0.75f, 1}, true, false},
        {768, 1024, {0.125f, 0, 0.75f, 1}, true, false},
        {750, 1334, {0, 0.00024986f, 1, 0.9995003f}, false, false},
    };
    for (const Case& c : cases) {
        Quit();
        options.width = c.width;
        options.height = c.height;
        Start();
        const engine::Rect viewport = Util::GetCameraViewport();
        const std::string name = fmt::format("{}x{}", c.width, c.height);
        EXPECT_NEAR(viewport.x, c.viewport.x, 1e-6) << name;
        EXPECT_NEAR(viewport.y, c.viewport.y, 1e-6) << name;
        EXPECT_NEAR(viewport.width, c.viewport.width, 1e-6) << name;
        EXPECT_NEAR(viewport.height, c.viewport.height, 1e-6) << name;
        EXPECT_EQ(Util::IsLowHWRate(), c.low) << name;
        EXPECT_EQ(Util::IsHighHWRate(), c.high) << name;
        EXPECT_EQ(Util::GetDevice(), "i6");
        EXPECT_EQ(Util::GetDeviceSize(), Vector2(750, 1334));
    }
    EXPECT_EQ(Util::GetTargetDevice(), "Android");
}

class Texts : public CoreTest {};

TEST_F(Texts, TheScramblerGivesBackAnyText) {
    for (const std::string& text :
         std::vector<std::string>{"", "a", "password 123", "한국어 中文 ünïcödé", std::string("\0\xff", 2)}) {
        const std::string scrambled = Util::EncryptString(text);
        EXPECT_EQ(scrambled.size(), text.size() * 2);
        EXPECT_TRUE(std::ranges::all_of(scrambled, [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
        if (!text.empty()) {
            EXPECT_NE(scrambled, engine::Hex(engine::AsBytes(text)));
        }
        EXPECT_EQ(Util::DecryptString(scrambled), text);
    }
    EXPECT_EQ(Util::DecryptString(Util::EncryptString("Mixed")).value(), "Mixed");
    EXPECT_EQ(Util::DecryptString("abc"), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("DecryptString Error!")));
    EXPECT_THROW(Util::DecryptString("zz"), Error);
}

TEST_F(Texts, NumbersIdsAndHex) {
    EXPECT_TRUE(Util::IsNumber(""));
    EXPECT_TRUE(Util::IsNumber("0123"));
    EXPECT_FALSE(Util::IsNumber("12a"));
    EXPECT_FALSE(Util::IsNumber("-1"));
    EXPECT_THROW(Util::IsNumber(std::nullopt), Error);
    EXPECT_EQ(Util::Uid("a_b_c"), "c");
    EXPECT_EQ(Util::Uid("abc"), "abc");
    const Bytes bytes{10, 255};
    EXPECT_EQ(Util::GetBytesHexString(bytes, 2, "-"), "0A-FF");
    EXPECT_EQ(Util::GetBytesHexString(bytes, 2), "0AFF");
    EXPECT_EQ(Util::GetBytesHexString(bytes, 1, ""), "0A");
    EXPECT_THROW(Util::GetBytesHexString(bytes, 3), Error);
    EXPECT_THROW(Util::GetBytesHexString(bytes, 0), Error);
    EXPECT_EQ(Util::FormatString("{0}-{1:D2}", {Value("a"), Value(5)}), "a-05");
    EXPECT_EQ(Util::ConcatString({Value("a"), Value(1), Value(true)}), "a1True");
    EXPECT_THROW(Util::ConcatString({Value("a"), Value()}), Error);
}

TEST_F(Texts, ConversionsRoundHalfToEven) {
    struct Case {
        Value value;
        int integer;
    };
    for (const Case& c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{2.6, 3}, Case{"12", 12}, Case{true, 1}, Case{Value(), 0}}) {
        EXPECT_EQ(Util::Int(c.value), c.integer) << c.value.ToText();
        EXPECT_EQ(Util::Long(c.value), c.integer) << c.value.ToText();
    }
    EXPECT_EQ(Util::Long("9007199254740993"), 9007199254740993);
    EXPECT_THROW(Util::Int("1.5"), Error);
    EXPECT_THROW(Util::Int(3e9), Error);
    EXPECT_FLOAT_EQ(Util::Float(0.125), 0.12f);
    EXPECT_FLOAT_EQ(Util::Float(2.345), 2.35f);
    EXPECT_FLOAT_EQ(Util::Float("1.999"), 2.0f);
    EXPECT_THROW(Util::Float("one"), Error);
}

TEST_F(Texts, BytesAreFoundAtEitherEndAndUpToTheLastByte) {
    const auto bytes = [](std::string_view text) { return std::optional(engine::ToBytes(text)); };
    const std::optional<Bytes> none;
    EXPECT_TRUE(Util::BytesStartsWith(bytes("abc"), bytes("")));
    EXPECT_TRUE(Util::BytesStartsWith(bytes("abc"), bytes("ab")));
    EXPECT_FALSE(Util::BytesStartsWith(bytes("ab"), bytes("abc")));
    EXPECT_FALSE(Util::BytesStartsWith(none, bytes("")));
    EXPECT_TRUE(Util::BytesEndsWith(bytes("abc"), bytes("bc")));
    EXPECT_FALSE(Util::BytesEndsWith(bytes("abc"), bytes("ab")));
    EXPECT_TRUE(Util::BytesContains(bytes("abc"), bytes("")));
    EXPECT_FALSE(Util::BytesContains(bytes(""), bytes("")));
    EXPECT_TRUE(Util::BytesContains(bytes("<html>x"), bytes("html")));
    EXPECT_TRUE(Util::BytesContains(bytes("x404"), bytes("404")));
    EXPECT_TRUE(Util::BytesContains(bytes("404"), bytes("404")));
    EXPECT_FALSE(Util::BytesContains(bytes("40"), bytes("404")));
    EXPECT_FALSE(Util::BytesContains(bytes("abc"), none));
}

class Times : public CoreTest {
protected:
    // A zone nine hours ahead of UTC without summer time, spelled so that no zone files are needed.
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        previousZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "KST-9", 1);
        tzset();
        CoreTest::SetUp();
    }
    void TearDown() override {
        CoreTest::TearDown();
        if (previousZone) {
            setenv("TZ", previousZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::optional<std::string> previousZone;
};

TEST_F(Times, StampsReadAsLocalTimeAndDaysEndAtLocalMidnight) {
    // 2017-07-14 02:40:00 UTC.
    EXPECT_EQ(Util::GetTime("1500000000000"), (LocalDateTime{2017, 7, 14, 11, 40, 0, 0}));
    EXPECT_EQ(Util::GetTime("1500000000250").millisecond, 250);
    EXPECT_THROW(Util::GetTime("soon"), Error);
    // Local midnight of 15 July is 15:00 UTC on the 14th.
    EXPECT_FALSE(Util::IsTimeSameDay("1500044399999", "1500044400000"));
    EXPECT_TRUE(Util::IsTimeSameDay("1500044400000", "1500130799999"));
    EXPECT_TRUE(Util::IsTimeSameDay("1500000000000", "1500044399999"));

    const std::int64_t before = Util::GetTime();
    const std::int64_t ticks = std::stoll(Util::getTimestamp());
    // Ticks from the year 1 to 1970 and nine hours of zone.
    const std::int64_t expected = 621355968000000000 + before * 10000 + 9LL * 3600 * 10000000;
    EXPECT_NEAR(static_cast<double>(ticks), static_cast<double>(expected), 1e8);
}

class Objects : public CoreTest {};

TEST_F(Objects, AddReplacesEveryComponentOfTheTypeWithAFreshOne) {
    SceneObject& object = SceneObject::Create("holder");
    const Handle<ComponentUtils> first = &object.AddComponent<ComponentUtils>();
    const Handle<ComponentUtils> second = &object.AddComponent<ComponentUtils>();
    ComponentUtils* fresh = Util::Add<ComponentUtils>(&object);
    EXPECT_THAT(object.GetComponents<ComponentUtils>(), ElementsAre(fresh));
    EXPECT_TRUE(first && second);
    Step();
    EXPECT_FALSE(first || second);
    EXPECT_EQ(Util::Add<ComponentUtils>(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(Util::Get<ComponentUtils>(&object), fresh);
}

TEST_F(Objects, InitObjectPlacesACopyAtItsParentsOrigin) {
    SceneObject& parent = Make(R"({"name": "parent", "position": [5, 5, 0], "children": [{"name": "child"}]})");
    auto& prefab = AddAsset("item.prefab", R"({"name": "item", "position": [9, 9, 9], "scale": [3, 3, 3]})");
    SceneObject& item = Util::InitObject(&prefab, &parent.GetTransform(), "first");
    EXPECT_EQ(item.Name(), "first");
    EXPECT_EQ(item.Parent(), &parent);
    EXPECT_THAT(item.GetTransform().Position(), Near({5, 5, 0}));
    EXPECT_THAT(item.GetTransform().LocalScale(), Near({1, 1, 1}));
    EXPECT_EQ(Util::Get<Transform>(&parent, "child"), &parent.Child("child")->GetTransform());
    EXPECT_EQ(Util::Get<Transform>(&parent, "nobody"), nullptr);

    Util::ChangeLayerRecursively(&parent.GetTransform(), 5);
    EXPECT_EQ(parent.Child("first")->Layer(), 5);
    EXPECT_EQ(parent.Child("child")->Layer(), 5);
    Component& added = Util::AddComponent(item, "Com.Orvel.Framework.Utils", "ComponentUtils");
    EXPECT_EQ(&added, item.GetComponent<ComponentUtils>());
    EXPECT_THROW(Util::AddComponent(item, "Com.Orvel", "Nothing"), Error);
}

TEST_F(Objects, ResettingATweenGroupPutsEveryTweenOfTheObjectBackAtItsStart) {
    SceneObject& object = Make(R"({"components": [
        {"type": "TweenPosition", "from": [0, 0, 0], "to": [30, 0, 0], "duration": 1},
        {"type": "TweenScale", "from": [1, 1, 1], "to": [3, 3, 3], "duration": 1}]})");
    StepSeconds(0.5);
    ASSERT_GT(object.GetTransform().LocalPosition().x, 5);
    Util::ResetTweenGroup(&object.GetTransform(), 7);
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({0, 0, 0}));
    EXPECT_THAT(object.GetTransform().LocalScale(), Near({1, 1, 1}));
    Util::ResetTweenGroup(nullptr, 0);
}

TEST_F(Objects, AButtonShowsEachStateAtOnceAndOnlyDisabledTakesNoTouch) {
    SceneObject& object = Make(R"({"components": [{"type": "SpriteWidget", "width": 10, "height": 10,
        "color": "#8080ff"}, {"type": "BoxCollider"}, {"type": "Button", "duration": 1}]})");
    Step();
    auto& button = *object.GetComponent<toolkit::Button>();
    auto& collider = *object.GetComponent<engine::BoxCollider>();
    const auto look = [&] { return object.GetComponent<toolkit::Widget>()->GetColor(); };
    const engine::Color own = look();
    Util::SetUIButtonState(&button, 3);
    EXPECT_THAT(look(), Looks(button.disabledColor));
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_FALSE(collider.IsEnabled());
    EXPECT_EQ(button.duration, 1);

    Util::SetUIButtonState(&button, 2);
    EXPECT_THAT(look(), Looks(own * button.pressed));
    EXPECT_FALSE(button.IsEnabled()) << "a look alone";
    EXPECT_FALSE(collider.IsEnabled());
    Util::SetUIButtonState(&button, 1);
    EXPECT_THAT(look(), Looks(own * button.hover));

    Util::SetUIButtonState(&button, 0);
    EXPECT_THAT(look(), Looks(own));
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_TRUE(collider.IsEnabled());
    Util::SetUIButtonState(&button, 7);
    Util::SetUIButtonState(nullptr, 3);
    EXPECT_THAT(look(), Looks(own));
}

TEST_F(Objects, AReloadRequestRunsOnTheNextFrame) {
    MakeBootObject();
    std::thread([] { Util::Reload(); }).join();
    EXPECT_THAT(Lines(), Not(Contains("GameManager.InitLua GameManager.OnReload")));
    Step();
    EXPECT_THAT(Lines(), Contains("GameManager.InitLua GameManager.OnReload"));
    // Without a package the new runtime finds no script files, nor those that quitting calls, and says so.
    Quit();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Loader lua file failed: sys/Init.lua")));
}

} // namespace
} // namespace tarsk::test
