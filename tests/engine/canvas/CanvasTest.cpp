/*
 * Drives canvas controls with simulated taps, typing and key presses, and checks their events,
 * state and drawn colours. The fixture builds a screen with a canvas, a scaler and a camera, plus
 * an event system that the controls depend on for input; the tests add sprites in design points
 * and tap at the matching pixels. With the event system off the controls hear nothing, and taps
 * reach the toolkit beneath. The scaler tests at the end stand apart and run on screens of several
 * shapes.
 */
#include "engine/canvas/CanvasTypes.h"
#include "engine/input/Input.h"
#include "engine/toolkit/SpriteWidget.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using namespace canvas;

/// A canvas over a 200 by 200 screen that shows 200 design pixels, so that a design point is a pixel from the middle,
/// with the event system on an object of its own and the atlas of the toolkit's tests.
class Canvases : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        AddAsset("font.ttc", AsText(ReadFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")));
        // The scaler fits the 200 design pixels into two world units, the height that an
        // orthographic size of 1 shows.
        screen = &Make(R"({"name": "Screen", "position": [5000, 0, 0], "components": [
            {"type": "Canvas", "font": "font.ttc"}, {"type": "CanvasScaler", "referenceResolution": [200, 200]},
            {"type": "Panel"}],
            "children": [{"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 1,
                "nearClipPlane": -10, "farClipPlane": 10, "depth": 2, "clear": false}]}]})");
        events = &SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    }

    /// A sprite at a design point, `size` square, with a component of type `T`.
    template <class T>
    T& Add(std::string_view name, Vector2 at, std::string_view sprite = "white", int depth = 0, int size = 40,
           SceneObject* parent = nullptr) {
        // Doubled braces are literal ones to fmt. The name white stands for the sprite framed;
        // others go through unchanged. The widget comes from the description, so it is there
        // before the control is added.
        SceneObject& object =
            Make(fmt::format(R"({{"name": "{}", "position": [{}, {}],
            "components": [{{"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "{}", "width": {},
            "height": {}, "depth": {}}}]}})",
                             name, at.x, at.y, sprite == "white" ? "framed" : sprite, size, size, depth),
                 &(parent ? parent : screen)->GetTransform());
        return object.AddComponent<T>();
    }

    Text& AddText(SceneObject& parent, std::string_view name, int depth) {
        return *Make(fmt::format(R"({{"name": "{}", "components": [{{"type": "Text", "width": 180, "height": 40,
            "fontSize": 20, "depth": {}}}]}})",
                                 name, depth),
                     &parent.GetTransform())
                    .GetComponent<Text>();
    }

    // Design points count from the middle of the 200 pixel screen: (-15, 0) is pixel (85, 100).
    static Vector2 Screen(float x, float y) { return {100 + x, 100 + y}; }
    static std::string Shown(const toolkit::Label& label) { return label.Text(); }

    SceneObject* screen = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(Canvases, ATapClicksTheControlOnTopAndOneThatIsNotInteractableStillCoversWhatIsBeneath) {
    std::vector<std::string> clicks;
    // Both are 40 wide, so the lower button covers x from -20 to 20 and the upper one from -10 to
    // 30: a tap at -15 meets only the lower, one at 5 meets both.
    auto& below = Add<PushButton>("below", {0, 0}, "red", 1);
    auto& above = Add<PushButton>("above", {10, 0}, "green", 2);
    below.onClick += [&] { clicks.push_back("below"); };
    above.onClick += [&] { clicks.push_back("above"); };
    Step();

    Tap(Screen(-15, 0));
    Tap(Screen(5, 0));
    EXPECT_THAT(clicks, ElementsAre("below", "above"));

    above.SetInteractable(false);
    Step();
    Tap(Screen(5, 0));
    EXPECT_THAT(clicks, ElementsAre("below", "above")) << "the covered button hears nothing either";
    EXPECT_THAT(At(5, 0), Looks({0, 0.62f, 0, 1})) << "a control that is not interactable is greyed";

    Finger(Touch::Phase::Began, Screen(-15, 0));
    EXPECT_THAT(At(-15, 0), Looks({0.8f, 0, 0, 1})) << "a pressed control darkens";
    // The release at (60, 60) lies outside the button, so the press is dropped and the colour
    // returns.
    Finger(Touch::Phase::Ended, Screen(60, 60));
    EXPECT_THAT(clicks, ElementsAre("below", "above")) << "released elsewhere, it is no click";
    EXPECT_THAT(At(-15, 0), Looks(kRed));
}

TEST_F(Canvases, AFingerOnACanvasControlNeverReachesTheToolkitsScreensBeneath) {
    root->Child("Camera")->AddComponent<toolkit::EventCamera>();
    SceneObject& beneath = Make(R"({"name": "beneath", "components": [{"type": "Panel"}], "children": [
        {"name": "button", "components": [{"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "red",
         "width": 200, "height": 200}, {"type": "BoxCollider", "size": [200, 200, 1]}, {"type": "Button"}]}]})",
                                &root->GetTransform());
    std::vector<std::string> clicks;
    beneath.Child("button")->GetComponent<toolkit::Button>()->onClick += [&] { clicks.push_back("toolkit"); };
    // The canvas button is 40 square over a toolkit button of 200: the middle meets both, (60, 60)
    // just the lower one.
    Add<PushButton>("over", {0, 0}).onClick += [&] { clicks.push_back("canvas"); };
    Step();
    Tap(Screen(0, 0));
    Tap(Screen(60, 60));
    EXPECT_THAT(clicks, ElementsAre("canvas", "toolkit"));
    events->SetEnabled(false);
    Tap(Screen(0, 0));
    EXPECT_THAT(clicks, ElementsAre("canvas", "toolkit", "toolkit")) << "a deaf canvas covers nothing";
}

TEST_F(Canvases, AFocusedFieldTakesTheTypingAndShowsAPasswordAsDots) {
    auto& field = Add<TextField>("field", {0, 0}, "white", 0, 60);
    field.textComponent = &AddText(field.Owner(), "text", 1);
    Text& placeholder = AddText(field.Owner(), "placeholder", 1);
    placeholder.SetText("your name");
    field.placeholder = &placeholder;
    std::vector<std::string> ended;
    field.onEndEdit += [&](const std::string& text) { ended.push_back(text); };
    Step();

    Type("ignored");
    EXPECT_EQ(field.Value(), "") << "typing goes nowhere without focus";
    Tap(Screen(0, 0));
    EXPECT_TRUE(field.IsFocused());
    // The line break must not enter the field: if it did, the backspace would remove it and leave
    // the w standing.
    Type("pa\u00dfw\n");
    Press(Key::Backspace);
    Type("d1");
    EXPECT_EQ(field.Value(), "pa\u00dfd1");
    EXPECT_FALSE(placeholder.IsEnabled());

    field.contentType = TextField::ContentType::Password;
    // Six characters in seven bytes of UTF-8, so six dots show that the mask counts characters.
    field.SetValue("s\u00e9cret");
    EXPECT_EQ(Shown(*field.textComponent), "\u2022\u2022\u2022\u2022\u2022\u2022");

    Press(Key::Return);
    EXPECT_FALSE(field.IsFocused());
    // The event carries the true value and not the dots.
    EXPECT_THAT(ended, ElementsAre("s\u00e9cret"));
    field.Select();
    // The field reaches from -30 to 30, so (90, 90) hits nothing. Losing the focus reports the end
    // of the edit even though the text did not change.
    Tap(Screen(90, 90));
    EXPECT_FALSE(field.IsFocused()) << "a tap on nothing takes the focus away";
    EXPECT_THAT(ended, ElementsAre("s\u00e9cret", "s\u00e9cret"));
}

TEST_F(Canvases, TheCaretStandsAfterTheTextAndBlinksOnlyWhileFocused) {
    auto& field = Add<TextField>("field", {0, 0}, "white", 0, 60);
    field.textComponent = &AddText(field.Owner(), "text", 1);
    // Aligned left, the end of the text moves right as it grows, which makes the two positions
    // comparable.
    field.textComponent->SetAlignment(toolkit::Label::Alignment::Left);
    auto& caret = *Make(R"({"name": "caret", "components": [{"type": "SpriteWidget", "atlas": "ui.atlas",
        "spriteName": "blue", "width": 2, "height": 20, "depth": 2}]})",
                        &field.GetTransform())
                       .GetComponent<toolkit::SpriteWidget>();
    field.caret = &caret;
    field.SetValue("abc");
    Step();
    EXPECT_FALSE(caret.IsEnabled());

    field.Select();
    Step();
    const float shortText = caret.GetTransform().LocalPosition().x;
    field.SetValue("abcdef");
    const float longText = caret.GetTransform().LocalPosition().x;
    EXPECT_GT(longText, shortText);
    // The text is 180 wide around the middle, so its left edge is at -90.
    EXPECT_GT(shortText, -90.f) << "after the text, not at the field's left edge";
    // A set keeps each state once and in order, so false and true together mean that both were
    // seen in the 30 steps.
    std::set<bool> shown;
    for (int i = 0; i < 30; ++i) {
        Step();
        shown.insert(caret.IsEnabled());
    }
    EXPECT_THAT(shown, ElementsAre(false, true)) << "it blinks";
}

TEST_F(Canvases, ASwitchedOffEventSystemLeavesTheCanvasesDeafAndEndsTheTyping) {
    auto& button = Add<PushButton>("button", {-50, 0});
    auto& field = Add<TextField>("field", {50, 0});
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    Step();
    field.Select();

    events->SetEnabled(false);
    // No step is needed; disabling drops the focus at once.
    EXPECT_FALSE(field.IsFocused());
    Tap(Screen(-50, 0));
    Type("x");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(field.Value(), "");

    events->SetEnabled(true);
    Tap(Screen(-50, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Canvases, ADropdownOpensItsListChoosesAnItemAndClosesOnATapElsewhere) {
    auto& dropdown = Add<Dropdown>("dropdown", {0, 60}, "white", 0, 40);
    dropdown.captionText = &AddText(dropdown.Owner(), "caption", 1);
    // The list stands at the dropdown's origin, y 60, so the item at -40 within it lies at 20 on
    // the screen.
    SceneObject& list = SceneObject::Create("list", &dropdown.GetTransform());
    auto& item = Add<PushButton>("item", {0, -40}, "white", 5, 40, &list);
    AddText(item.Owner(), "label", 6);
    dropdown.list = &list;
    // One item is enough: it is the pattern for the rows of all three options.
    dropdown.item = &item.Owner();
    std::vector<int> chosen;
    dropdown.onValueChanged += [&](int index) { chosen.push_back(index); };
    dropdown.AddOptions({"ann", "bo", "cy"});
    Step();
    EXPECT_FALSE(list.IsActiveSelf());
    EXPECT_EQ(Shown(*dropdown.captionText), "ann");

    Tap(Screen(0, 60));
    ASSERT_TRUE(dropdown.IsShown());
    // The items stand one under the other from where the item stood: 20, -20 and -60.
    Tap(Screen(0, -60));
    EXPECT_FALSE(dropdown.IsShown());
    EXPECT_THAT(chosen, ElementsAre(2));
    EXPECT_EQ(Shown(*dropdown.captionText), "cy");

    Tap(Screen(0, 60));
    // This point lies beside the items, whose x goes from -20 to 20, so the list closes and no
    // second choice is reported.
    Tap(Screen(90, -90));
    EXPECT_FALSE(dropdown.IsShown());
    EXPECT_THAT(chosen, ElementsAre(2));
}

TEST_F(Canvases, ACheckBoxTurnsOverWithEveryClickAndShowsItsMark) {
    auto& box = Add<CheckBox>("box", {0, 0});
    auto& mark = Add<Selectable>("mark", {0, 0}, "green", 1, 20, &box.Owner());
    // The mark lies over the box and is itself a control, so it is switched off to leave the taps
    // to the box.
    mark.SetEnabled(false);
    box.graphic = mark.Owner().GetComponent<toolkit::Widget>();
    std::vector<bool> changes;
    box.onValueChanged += [&](bool on) { changes.push_back(on); };
    Step();
    // The mark's whole object follows the state of the box, which starts unchecked.
    EXPECT_FALSE(mark.Owner().IsActiveSelf());
    Tap(Screen(0, 0));
    EXPECT_TRUE(mark.Owner().IsActiveSelf());
    Tap(Screen(0, 0));
    EXPECT_THAT(changes, ElementsAre(true, false));
}

TEST_F(Canvases, TextsWithoutAFontTakeTheCanvasFont) {
    Text& text = AddText(*screen, "text", 0);
    EXPECT_EQ(text.GetFont(), screen->GetComponent<Canvas>()->font.Get());
}

/// The scaler on screens of other shapes than the reference's.
struct ScalerCase {
    int width, height;
    float match;
    float designHeight;
};

class Scalers : public EngineTest, public WithParamInterface<ScalerCase> {
protected:
    // GoogleTest runs the constructor before SetUp, so the options hold this screen size by then.
    Scalers() {
        options.width = GetParam().width;
        options.height = GetParam().height;
    }
};

TEST_P(Scalers, MatchTheWidthTheHeightOrABlendOfThem) {
    auto& scaler = SceneObject::Create("canvas").AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = GetParam().match;
    // A match of 0 fits the width: 1080 by 2340 against a reference width of 750 gives 2340 * 750
    // / 1080 = 1625. The blend is geometric: 1500 by 667 has the ratios 2 and 0.5, whose geometric
    // mean is 1, so the height stays 667, where an arithmetic mean of 1.25 would give 534.
    EXPECT_NEAR(scaler.DesignHeight(), GetParam().designHeight, 0.5f);
    scaler.Apply();
    // The design height is scaled to two world units: 1334 pixels give a scale of about 0.0015.
    EXPECT_NEAR(scaler.GetTransform().LocalScale().x, 2 / GetParam().designHeight, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Scalers,
    testing::Values(ScalerCase{750, 1334, 0, 1334}, ScalerCase{375, 667, 1, 1334},
                    // A tall phone: fitting the width shows more height, fitting the height cuts the sides.
                    ScalerCase{1080, 2340, 0, 1625}, ScalerCase{1080, 2340, 1, 1334},
                    // Twice as wide and half as high as the reference: half-way, a pixel is a pixel.
                    ScalerCase{1500, 667, 0.5f, 667}));

} // namespace
} // namespace tarsk::test
