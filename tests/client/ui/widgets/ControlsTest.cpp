/*
 * Drives the client's press, progress, counter, cool-down and tab controls with simulated fingers
 * and stepped frames, and checks what they show and report. Objects are written as JSON, built by
 * Make and reached through GetComponent. Callbacks push words into the shared list heard, so one
 * expectation covers both the order and the number of calls. Time passes through Step and
 * StepSeconds; a check that follows a call with no step between covers what happens at once. The
 * bar and the counter take a change, not a target.
 */
#include "client/bindings/Bindings.h"
#include "client/ui/controls/UICDSlider.h"
#include "client/ui/controls/UILabelEx.h"
#include "client/ui/controls/UIPress.h"
#include "client/ui/controls/UIPressLong.h"
#include "client/ui/controls/UIProgressEx.h"
#include "client/ui/controls/UITabRoot.h"
#include "engine/toolkit/Button.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

class Controls : public ToolkitTest {
protected:
    // The JSON in these tests names client types such as UIPress, so the bindings are registered
    // before anything is built. The panel added last is the child that Pressable and the tab test
    // look up as "panel".
    void SetUp() override {
        RegisterBindings();
        ToolkitTest::SetUp();
        root->Child("Camera")->AddComponent<toolkit::EventCamera>();
        AddPanel();
    }

    /// A square in the middle of the screen that a finger can press, with the components given.
    SceneObject& Pressable(std::string_view components) {
        // The components are pasted in as JSON text, so several are given as objects with commas
        // between them. The JSON's own braces are doubled for fmt; those in the argument stay
        // single, because fmt does not parse it again.
        return Make(fmt::format(R"({{"name": "pressable", "components": [
            {{"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "green", "width": 40, "height": 40}},
            {{"type": "BoxCollider", "size": [40, 40, 1]}}, {}]}})",
                                components),
                    &root->Child("panel")->GetTransform());
    }

    // In screen pixels, as Finger and Tap take them. At counts from the middle instead, so the
    // screen point (50, 100) is At(-50, 0).
    static constexpr Vector2 kMiddle{100, 100};
    std::vector<std::string> heard;
};

TEST_F(Controls, AShortHoldFiresOnceOnItsThirdFrame) {
    auto& press = *Pressable(R"({"type": "UIPress"})").GetComponent<UIPress>();
    press.OnPressed = [this] { heard.push_back("pressed"); };
    Finger(Touch::Phase::Began, kMiddle);
    Step(1);
    EXPECT_THAT(heard, IsEmpty());
    Step(1);
    EXPECT_THAT(heard, ElementsAre("pressed")) << "on the third frame of the hold";
    Step(10);
    Finger(Touch::Phase::Ended, kMiddle);
    Step(10);
    EXPECT_THAT(heard, ElementsAre("pressed")) << "once a press";
}

TEST_F(Controls, ALongPressStartsRepeatsAndEndsAndKeepsTheButtonFromClicking) {
    SceneObject& object = Pressable(R"({"type": "Button"}, {"type": "UIPressLong"})");
    auto& press = *object.GetComponent<UIPressLong>();
    auto& button = *object.GetComponent<toolkit::Button>();
    int repeats = 0;
    press.OnPressStart = [this] { heard.push_back("start"); };
    press.OnPressed = [&] { ++repeats; };
    press.OnPressEnd = [this] { heard.push_back("end"); };
    button.onClick = [this] { heard.push_back("click"); };

    Finger(Touch::Phase::Began, kMiddle);
    // The hold becomes a long press somewhere between 0.4 and 0.6 seconds, so the checks stand on
    // either side of it.
    StepSeconds(0.4);
    EXPECT_THAT(heard, IsEmpty());
    StepSeconds(0.2);
    EXPECT_THAT(heard, ElementsAre("start"));
    // The long press disables the button on its own object, which keeps the release from clicking.
    // The button must therefore stay disabled until the release has been handled.
    EXPECT_FALSE(button.IsEnabled());
    const int early = repeats;
    Step(5);
    EXPECT_EQ(repeats, early + 5) << "every frame";
    Finger(Touch::Phase::Ended, kMiddle);
    EXPECT_THAT(heard, ElementsAre("start", "end")) << "no click";
    Step();
    EXPECT_TRUE(button.IsEnabled()) << "enabled again the frame after the end";

    heard.clear();
    Finger(Touch::Phase::Began, kMiddle);
    StepSeconds(0.6);
    // Past the event camera's threshold, which is 40 pixels.
    for (int x = 20; x <= 60; x += 20) Finger(Touch::Phase::Moved, kMiddle + Vector2(static_cast<float>(x), 0));
    const int dragged = repeats;
    Step(5);
    EXPECT_EQ(repeats, dragged) << "a drag stops the repeating at once";
    EXPECT_THAT(heard, ElementsAre("start"));
    Finger(Touch::Phase::Ended, kMiddle + Vector2(60, 0));
    EXPECT_THAT(heard, ElementsAre("start", "end")) << "the end still comes with the release";
}

/// A bar on a 0..1 slider with a label and a container that turns.
class Bars : public Controls {
protected:
    // The label is tied to the bar by lblTarget, but no field in the JSON points at Container,
    // although a test expects the bar to turn it.
    void SetUp() override {
        Controls::SetUp();
        SceneObject& made = Make(R"({"name": "bar", "components": [
            {"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "green", "width": 100, "height": 10},
            {"type": "Slider", "foregroundWidget": "#"}, {"type": "UIProgressEx", "lblTarget": "#label"}],
            "children": [{"name": "Container"}, {"name": "label", "components": [{"type": "Label"}]}]})",
                                 &root->GetTransform());
        bar = made.GetComponent<UIProgressEx>();
        slider = made.GetComponent<toolkit::ProgressBar>();
        label = made.Child("label")->GetComponent<toolkit::Label>();
        container = &made.Child("Container")->GetTransform();
        Step();
    }

    UIProgressEx* bar = nullptr;
    toolkit::ProgressBar* slider = nullptr;
    toolkit::Label* label = nullptr;
    Transform* container = nullptr;
};

TEST_F(Bars, ABarMovesToItsTargetAndShowsItsShare) {
    slider->SetValue(0.2f);
    bar->SetProgressPercent(0.5f, 2, [this] { heard.push_back("first"); });
    StepSeconds(1);
    EXPECT_NEAR(slider->Value(), 0.45f, 0.02f);
    // A move asked for while another runs is dropped whole: target and time stay as they were, and
    // its callback is not called.
    bar->SetProgressPercent(-0.5f, 1, [this] { heard.push_back("ignored"); });
    StepSeconds(1.1);
    EXPECT_FALSE(bar->IsAnimate());
    // The first move ends at 0.2 + 0.5 = 0.7, after 2 of the 2.1 seconds stepped. The container
    // turns by the same share: 0.7 * 360 = 252 degrees.
    EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
    EXPECT_EQ(label->Text(), "70/100");
    EXPECT_NEAR(container->LocalEulerAngles().z, 252, 0.1f);
    EXPECT_THAT(heard, ElementsAre("first"));
}

TEST_F(Bars, ALoopedMoveEndsTheRunningOneAndAimsAgain) {
    slider->SetValue(0.9f);
    // 0.9 + 0.5 would be 1.4, so the bar has to stop at 1. The label is read on each frame because
    // an overshoot could be gone again by the end.
    bar->SetProgressPercent(0.5f, 1, [this] { heard.push_back("first"); });
    for (int i = 0; i < 40; ++i) {
        Step();
        const int shown = std::stoi(label->Text());
        ASSERT_LE(shown, 100) << label->Text();
    }
    EXPECT_FLOAT_EQ(slider->Value(), 1);

    slider->SetValue(0.2f);
    bar->SetProgressPercent(0.4f, 2, [this] { heard.push_back("second"); });
    Step(3);
    bar->SetProgressPercentLoop(-0.1f, 1, [this] { heard.push_back("loop"); });
    EXPECT_THAT(heard, ElementsAre("first", "second")) << "the running move's callback, at once";
    StepSeconds(1.5);
    EXPECT_THAT(heard, ElementsAre("first", "second", "loop"));
    // Had the interrupted move first jumped to its target of 0.6, taking off 0.1 would leave the
    // bar at 0.5, which this bound rejects.
    EXPECT_LT(slider->Value(), 0.2f);
}

TEST_F(Bars, NoTimeEndsABarAtItsTargetAtOnce) {
    slider->SetValue(0.2f);
    bar->SetProgressPercent(0.3f, 0, [this] { heard.push_back("done"); });
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(label->Text(), "50/100");
    EXPECT_FALSE(bar->IsAnimate());
    EXPECT_THAT(heard, ElementsAre("done"));
}

TEST_F(Controls, ACounterCountsFromTheNumberShownAndStopsAtItsEnd) {
    SceneObject& made =
        Make(R"({"components": [{"type": "Label", "text": " 120 "}, {"type": "UILabelEx"}]})", &root->GetTransform());
    auto& counter = *made.GetComponent<UILabelEx>();
    auto& label = *made.GetComponent<toolkit::Label>();
    // The starting number is parsed from the label despite the spaces around it: 120 + 30 = 150. A
    // blank format shows the number alone.
    counter.SetProgressText(
        30, 1, [this] { heard.push_back("done"); }, "  ");
    StepSeconds(0.5);
    const int halfway = std::stoi(label.Text());
    EXPECT_GT(halfway, 125);
    EXPECT_LT(halfway, 145);
    StepSeconds(0.6);
    EXPECT_EQ(label.Text(), "150");
    EXPECT_THAT(heard, ElementsAre("done"));

    counter.SetProgressText(
        -50, 1, [this] { heard.push_back("stopped"); }, "x{0}");
    StepSeconds(0.5);
    EXPECT_THAT(label.Text(), StartsWith("x"));
    // Stopping does not freeze the count midway. The label jumps to the end value, 150 - 50 = 100,
    // and the callback runs as at a normal end.
    counter.StopProgressAnimate();
    EXPECT_EQ(label.Text(), "100") << "the bare number";
    EXPECT_THAT(heard, ElementsAre("done", "stopped"));

    counter.SetProgressText(7, 0, nullptr, "");
    // Counts on from the 100 on the label; the x{0} from the earlier call is applied again.
    EXPECT_EQ(label.Text(), "x107") << "no time ends at once";

    // The start value comes from the label, so text that is not a number is an error, not a count
    // from 0.
    label.SetText("many");
    EXPECT_THROW(counter.SetProgressText(1, 1, nullptr, ""), Error);
}

TEST_F(Controls, ACoolDownRunsDownHoldsWhilePausedAndEndsAtOnceWithoutTime) {
    SceneObject& made = Make(R"({"components": [{"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "green",
                                                "spriteType": "Filled"}, {"type": "UICDSlider"}]})",
                             &root->GetTransform());
    auto& cd = *made.GetComponent<UICDSlider>();
    auto& fill = *made.GetComponent<toolkit::BasicSprite>();
    Step();
    // The fill falls from 1 to 0 in 10 seconds, so 5 seconds leave 0.5. Paused time does not
    // count: the running time is 5 + 5.1, just past the end.
    cd.StartCD(1, 0, 10, [this] { heard.push_back("done"); });
    StepSeconds(5);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.01f);
    cd.SetPaused(true);
    StepSeconds(2);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.01f);
    cd.SetPaused(false);
    StepSeconds(5.1);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0);
    EXPECT_THAT(heard, ElementsAre("done"));

    // Ends inside the call. With no new callback given, the earlier one is still held and runs a
    // second time.
    cd.StartCD(1, 0, 0, nullptr);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0);
    EXPECT_THAT(heard, ElementsAre("done", "done"));
}

TEST_F(Controls, TabsShowOneContentAndSwapOnAClick) {
    // Makes two siblings, a tab at the given x and its content, so tabs 0, 1 and 2 stand at -50, 0
    // and 50.
    const std::string tab = R"({{"name": "tab{0}", "position": [{1}, 0], "components": [
        {{"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "green", "width": 40, "height": 40}},
        {{"type": "BoxCollider", "size": [40, 40, 1]}}, {{"type": "Button", "duration": 0}}]}},
        {{"name": "content{0}"}})";
    SceneObject& made = Make(fmt::format(R"({{"name": "tabs", "components": [{{"type": "UITabRoot", "pairList": [
            {{"tab": "#tab0", "goTween": "#content0"}}, {{"tab": "#tab1", "goTween": "#content1", "isStart": true}},
            {{"tab": "#tab2", "goTween": "#content2"}}]}}], "children": [{}, {}, {}]}})",
                                         fmt::format(fmt::runtime(tab), 0, -50), fmt::format(fmt::runtime(tab), 1, 0),
                                         fmt::format(fmt::runtime(tab), 2, 50)),
                             &root->Child("panel")->GetTransform());
    auto& tabs = *made.GetComponent<UITabRoot>();
    tabs.onSelect = [this](SceneObject* content, bool selected) {
        heard.push_back(fmt::format("{} {}", content->Name(), selected));
    };
    // Lets the tabs open their start pair, which is the one marked isStart and not the first in
    // the list.
    Step(2);
    const auto shown = [&](int i) { return made.Child(fmt::format("content{}", i))->IsActiveSelf(); };
    const auto enabled = [&](int i) {
        return made.Child(fmt::format("tab{}", i))->GetComponent<toolkit::Button>()->IsEnabled();
    };
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_THAT(At(0, 0), Looks(Color{0, 0.72f, 0, 1})) << "the selected tab looks pressed";
    EXPECT_THAT(At(-50, 0), Looks(kGreen));

    heard.clear();
    Tap({50, 100});
    // The old content is reported off before the new one is reported on.
    EXPECT_THAT(heard, ElementsAre("content1 false", "content0 true"));
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    Step();
    EXPECT_THAT(At(0, 0), Looks(kGreen));

    heard.clear();
    Tap({50, 100});
    EXPECT_THAT(heard, IsEmpty()) << "the current tab's button is disabled";
    tabs.SetCurrentIndex(2);
    EXPECT_THAT(heard, ElementsAre("content0 false", "content2 true"));

    // Marking a pair current changes nothing on the screen, but a click on its tab is then no change either.
    heard.clear();
    tabs.AssignCurrent(tabs.pairList[0]);
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(tabs.Current(), tabs.pairList[0]);
    Tap({50, 100});
    EXPECT_THAT(heard, IsEmpty());
    Tap({100, 100});
    // The content reported off belongs to the pair marked current, content0, although content2 was
    // the one on show.
    EXPECT_THAT(heard, ElementsAre("content0 false", "content1 true"));
}

} // namespace
} // namespace tarsk::test
