/*
 * Works buttons, toggles, sliders, progress bars, grids and input fields, by simulated touches and
 * keys or by direct calls, and checks their values, callbacks, positions and pixels. The fixture
 * adds an EventCamera so that touches reach the controls, and Add gives a control the collider
 * that a finger hits. A step between a change and a look at the screen lets the change be drawn.
 * Positions are design points counted from the middle of the screen, and Screen turns them into
 * touch positions.
 */
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using namespace toolkit;

class Controls : public ToolkitTest {
protected:
    void SetUp() override {
        // The base makes the root and its camera, so it has to run before they are used here.
        ToolkitTest::SetUp();
        root->Child("Camera")->AddComponent<EventCamera>();
        panel = &AddPanel();
    }

    /// A sprite that a finger can hit, with a component of type `T`.
    template <class T>
    T& Add(std::string_view sprite, Vector2 position, std::string_view fields = "") {
        SpriteWidget& widget = AddSprite(panel->Owner(), sprite, position, fields);
        // The collider is 40 by 40 whatever size the fields give the sprite, so tests with wider
        // controls set it again.
        widget.Owner().AddComponent<BoxCollider>().size = {40, 40, 1};
        return widget.Owner().AddComponent<T>();
    }

    static Vector2 Screen(float x, float y) { return {100 + x, 100 + y}; }

    Panel* panel = nullptr;
};

TEST_F(Controls, AButtonDarkensWhilePressedAndClicksOnlyWhenEnabled) {
    auto& button = Add<Button>("framed", {0, 0});
    // Without a duration the tint is complete after one step instead of partway there.
    button.duration = 0;
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    Step();

    Finger(Touch::Phase::Began, Screen(0, 0));
    Step();
    EXPECT_THAT(At(0, 0), Looks({0.72f, 0.72f, 0.72f, 1}));
    Finger(Touch::Phase::Ended, Screen(0, 0));
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(At(0, 0), Looks(kWhite));

    button.SetIsEnabled(false);
    Step();
    Tap(Screen(0, 0));
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(At(0, 0), Looks({0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(Controls, OneToggleOfAGroupIsOnAndClickingItAgainKeepsItOn) {
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto& toggle = Add<Toggle>("red", {-50.f + 50.f * i, 0});
        toggle.group = 4;
        toggle.activeSprite = &AddSprite(toggle.Owner(), "green", {0, 0}, R"("width": 20, "height": 20, "depth": 1)");
        // Copies i, which changes with the loop, but refers to the toggle itself, which lives on
        // after the loop.
        toggle.onChange +=
            [&changes, &toggle, i] { changes.push_back(fmt::format("{}{}", i, toggle.Value() ? "+" : "-")); };
        toggles.push_back(&toggle);
    }
    toggles[0]->SetValue(true);
    Step();
    EXPECT_EQ(Toggle::GetActiveToggle(4), toggles[0]);

    Tap(Screen(0, 0));
    Step();
    EXPECT_EQ(Toggle::GetActiveToggle(4), toggles[1]);
    // The toggle that is switched off reports before the one that takes its place.
    EXPECT_THAT(changes, ElementsAre("0+", "0-", "1+"));
    EXPECT_THAT(At(0, 0), Looks(kGreen)) << "its mark shows";
    EXPECT_THAT(At(-50, 0), Looks(kRed)) << "the other's is gone";

    Tap(Screen(0, 0));
    EXPECT_TRUE(toggles[1]->Value());
}

TEST_F(Controls, ASliderTakesTheValueWhereTheFingerIsAndSnapsToItsSteps) {
    auto& slider = Add<Slider>("blue", {0, 0}, R"("width": 100, "height": 20)");
    slider.Owner().GetComponent<BoxCollider>()->size = {100, 20, 1};
    slider.foregroundWidget = &AddSprite(slider.Owner(), "yellow", {0, 0},
                                         R"("width": 100, "height": 20, "depth": 1, "spriteType": "Filled")");
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1. The slider spans -50 to 50, so a tap at 22 means
    // (22 + 50) / 100 = 0.72, which becomes 0.75 and fills the bar up to x = 25.
    slider.numberOfSteps = 5;
    // Outside the slider's range, so a callback that never ran would show.
    float heard = -1;
    slider.onChange += [&] { heard = slider.Value(); };
    Step();

    Tap(Screen(22, 0));
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f) << "0.72 snaps to the nearest of five steps";
    EXPECT_FLOAT_EQ(heard, 0.75f);
    EXPECT_THAT(At(20, 0), Looks(kYellow));
    EXPECT_THAT(At(30, 0), Looks(kBlue));

    // The finger ends 10 past the left end, and the value stops at 0.
    Drag(Screen(20, 0), Screen(-60, 0), 4);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
}

TEST_F(Controls, ABarThatIsNotFilledShowsItsForegroundInProportionAndNoneOfItWhenEmpty) {
    auto& bar = Add<ProgressBar>("blue", {0, 0}, R"("width": 100, "height": 20)");
    // With its pivot on the left edge at x = -50, the foreground grows to the right: 0.5 covers
    // -50 to 0, and 0.2 covers -50 to -30.
    bar.foregroundWidget =
        &AddSprite(bar.Owner(), "yellow", {-50, 0}, R"("width": 100, "height": 20, "depth": 1, "pivot": "Left")");
    bar.SetValue(0.5f);
    Step();
    EXPECT_THAT(At(-45, 0), Looks(kYellow));
    EXPECT_THAT(At(5, 0), Looks(kBlue));

    bar.SetValue(0);
    Step();
    EXPECT_THAT(At(-49, 0), Looks(kBlue));
    bar.SetValue(0.2f);
    Step();
    EXPECT_THAT(At(-45, 0), Looks(kYellow)) << "filling again";
}

TEST_F(Controls, AGridLaysItsVisibleChildrenOutInRowsOfCells) {
    SceneObject& holder = SceneObject::Create("grid", &panel->GetTransform());
    // Created out of order, so that creation order cannot pass for sorting by name.
    for (const char* name : {"e", "b", "hidden", "d", "a", "c"}) SceneObject::Create(name, &holder.GetTransform());
    holder.Child("hidden")->SetActive(false);
    auto& grid = holder.AddComponent<Grid>();
    grid.cellWidth = 50;
    grid.cellHeight = 40;
    grid.maxPerLine = 2;
    grid.sorting = Grid::Sorting::Alphabetic;
    Step();

    const auto at = [&](const char* name) { return holder.Child(name)->GetTransform().LocalPosition(); };
    EXPECT_THAT(at("a"), Near({0, 0, 0}));
    EXPECT_THAT(at("b"), Near({50, 0, 0}));
    EXPECT_THAT(at("c"), Near({0, -40, 0}));
    // The fifth of five, two to a row, comes first in the third row: 2 * 40 down.
    EXPECT_THAT(at("e"), Near({0, -80, 0}));

    grid.pivot = Pivot::Center;
    grid.arrangement = Grid::Arrangement::Vertical;
    // Asks for a new layout in the coming step. In the vertical arrangement maxPerLine counts
    // cells down a column, so a and b share the first one and e begins the third.
    grid.repositionNow = true;
    Step();
    // Three columns of two, their centres from -50 to 50 across and 20 to -20 down.
    EXPECT_THAT(at("a"), Near({-50, 20, 0}));
    EXPECT_THAT(at("b"), Near({-50, -20, 0}));
    EXPECT_THAT(at("e"), Near({50, 20, 0}));
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

// The unnamed namespace opened again here is the same one as above, so the fixture and the using
// directives still apply.
TEST_F(Controls, AnInputFieldTakesTypingOnceTappedUntilReturnOrATapElsewhere) {
    AddAsset("font.ttc", AsText(ReadFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")));
    auto& field = Add<InputField>("framed", {0, 0}, R"("width": 160, "height": 40)");
    field.Owner().GetComponent<BoxCollider>()->size = {160, 40, 1};
    field.label = Make(R"({"components": [{"type": "Label", "font": "font.ttc", "width": 150, "height": 30}]})",
                       &field.GetTransform())
                      .GetComponent<Label>();
    field.defaultText = "name";
    // The limit counts characters, not bytes: the three Korean ones alone take nine bytes in
    // UTF-8. Backspace removes the "!", which leaves room for the "a" of "ab" but not for the "b".
    field.characterLimit = 4;
    int submitted = 0;
    field.onSubmit += [&] { ++submitted; };
    Step();
    EXPECT_EQ(field.label->Text(), "name");

    Type("ignored");
    EXPECT_EQ(field.Value(), "") << "not selected yet";
    Tap(Screen(0, 0));
    EXPECT_TRUE(field.IsSelected());
    Type("한국어!");
    Press(Key::Backspace);
    Type("ab");
    EXPECT_EQ(field.Value(), "한국어a") << "one character erased, and four at most";
    // Only the start is compared, so anything shown behind the value while the field is selected
    // does not matter.
    EXPECT_THAT(field.label->Text(), StartsWith("한국어a"));

    field.inputType = InputField::InputType::Password;
    Press(Key::Return);
    EXPECT_FALSE(field.IsSelected());
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(field.label->Text(), "****") << "a password shows as stars";

    Tap(Screen(0, 0));
    // The collider reaches 20 up from the middle, so 80 is well outside the field.
    Tap(Screen(0, 80));
    EXPECT_FALSE(field.IsSelected()) << "a tap elsewhere ends the typing";
}

} // namespace
} // namespace tarsk::test
