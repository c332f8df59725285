/*
 * Plays tweens over simulated seconds and compares the transforms, widgets and pixels they change
 * with values worked out by hand. Tweens are made from JSON or by a Begin call and advance only as
 * the tests step frames, so a check made partway allows for a frame's worth of error, while one
 * made at the end steps a little past the duration. The easing curves are checked on their own,
 * without any object.
 */
#include "engine/scene/Clock.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using namespace toolkit;

using Tweens = ToolkitTest;

TEST_F(Tweens, ATweenWaitsItsDelayRunsItsDurationThenStopsAndSaysSo) {
    SceneObject& object = Make(R"({"components": [{"type": "TweenPosition", "from": [0, 0, 0], "to": [90, 30, 0],
                                    "duration": 1, "delay": 0.5}]})");
    auto& tween = *object.GetComponent<TweenPosition>();
    int finished = 0;
    tween.onFinished += [&] { ++finished; };

    // The delay has just run out here, so the object still stands at its start; half a second
    // later it is halfway, at (45, 15, 0).
    StepSeconds(0.5);
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({0, 0, 0}));
    StepSeconds(0.5);
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({45, 15, 0}, 2));
    StepSeconds(0.6);
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({90, 30, 0}));
    EXPECT_FALSE(tween.IsEnabled());
    EXPECT_EQ(finished, 1);

    // Playing back wakes the tween that had disabled itself. The delay is not waited for again:
    // 1.1 seconds cover the duration of 1, but would not cover 0.5 + 1.
    tween.PlayReverse();
    StepSeconds(1.1);
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({0, 0, 0}));
    EXPECT_EQ(finished, 2);
}

TEST_F(Tweens, EasingShapesTheWayButNotTheEnds) {
    struct Case {
        Tweener::Method method;
        float half;
    };
    // The sine of 45 degrees, about 0.7071, which is where a quarter sine wave stands at half
    // time. It hides the fixture's `root` within this test.
    const float root = std::sqrt(0.5f);
    // BounceIn mirrors BounceOut, so their values at the half add up to 1: 0.765625 + 0.234375.
    const std::vector<Case> cases = {{Tweener::Method::Linear, 0.5f},         {Tweener::Method::EaseIn, 1 - root},
                                     {Tweener::Method::EaseOut, root},        {Tweener::Method::EaseInOut, 0.5f},
                                     {Tweener::Method::BounceOut, 0.765625f}, {Tweener::Method::BounceIn, 0.234375f}};
    for (const Case& test : cases) {
        EXPECT_NEAR(Tweener::Ease(test.method, 0), 0, 1e-5f);
        EXPECT_NEAR(Tweener::Ease(test.method, 1), 1, 1e-5f);
        EXPECT_NEAR(Tweener::Ease(test.method, 0.5f), test.half, 1e-5f) << static_cast<int>(test.method);
    }
}

TEST_F(Tweens, LoopsAndBackAndForthGoOnWithoutFinishing) {
    SceneObject& looping = Make(R"({"components": [{"type": "TweenScale", "from": [1, 1, 1], "to": [3, 3, 3],
                                     "style": "Loop"}]})");
    SceneObject& swinging = Make(R"({"components": [{"type": "TweenRotation", "to": [0, 0, 90],
                                      "style": "PingPong", "duration": 2}]})");
    int finished = 0;
    looping.GetComponent<TweenScale>()->onFinished += [&] { ++finished; };
    // With no duration given a pass takes one second, so 1.5 seconds is the middle of the second
    // pass: halfway from 1 to 3 is 2.
    StepSeconds(1.5);
    EXPECT_THAT(looping.GetTransform().LocalScale(), Near({2, 2, 2}, 0.1f));
    // Three seconds in all: the swing reached 90 at two seconds and is halfway back.
    StepSeconds(1.5);
    EXPECT_THAT(swinging.GetTransform().LocalEulerAngles(), Near({0, 0, 45}, 2)) << "on its way back";
    EXPECT_EQ(finished, 0);
}

TEST_F(Tweens, AGroupPlaysTogetherFromItsStartAndOthersStayAsTheyAre) {
    SceneObject& panel = Make(R"({"children": [
        {"name": "a", "components": [{"type": "TweenPosition", "to": [10, 0, 0], "tweenGroup": 1}]},
        {"name": "b", "components": [{"type": "TweenScale", "from": [1, 1, 1], "to": [2, 2, 2], "tweenGroup": 1}]},
        {"name": "c", "components": [{"type": "TweenPosition", "to": [10, 0, 0], "tweenGroup": 2}]}]})");
    // The tweens would otherwise start by themselves, and "c" would move although its group was
    // never played.
    for (Tweener* tween : panel.GetComponentsInChildren<Tweener>()) tween->SetEnabled(false);

    EXPECT_EQ(Tweener::PlayGroup(panel, 1, true, true), 2);
    StepSeconds(1.1);
    EXPECT_THAT(panel.Child("a")->GetTransform().LocalPosition(), Near({10, 0, 0}));
    EXPECT_THAT(panel.Child("b")->GetTransform().LocalScale(), Near({2, 2, 2}));
    EXPECT_THAT(panel.Child("c")->GetTransform().LocalPosition(), Near({0, 0, 0}));

    // The third argument picks the direction and the last one whether children are searched. The
    // panel itself carries no tween, so this call starts nothing.
    EXPECT_EQ(Tweener::PlayGroup(panel, 1, false, false), 0) << "none on the object itself";
    Tweener::PlayGroup(panel, 1, false, true);
    StepSeconds(1.1);
    EXPECT_THAT(panel.Child("a")->GetTransform().LocalPosition(), Near({0, 0, 0}));
}

TEST_F(Tweens, AlphaAndColourTweensChangeTheirWidgetAndRealTimeIgnoresTheTimeScale) {
    Panel& panel = AddPanel();
    SpriteWidget& faded = AddSprite(panel.Owner(), "red", {-30, 0});
    SpriteWidget& tinted = AddSprite(panel.Owner(), "framed", {30, 0});
    // Begin leaves the tween on real time, so this one runs on at a time scale of 0, while the
    // other is switched to game time below.
    TweenAlpha::Begin(faded.Owner(), 1, 0);
    TweenColor& tint = TweenColor::Begin(tinted.Owner(), 1, kBlue);
    tint.ignoreTimeScale = false;
    Clock::Current().SetTimeScale(0);
    StepSeconds(0.5);
    EXPECT_NEAR(faded.Alpha(), 0.5f, 0.05f);
    EXPECT_THAT(At(-30, 0), Looks({0.5f, 0, 0, 1}, 0.05f));
    EXPECT_THAT(At(30, 0), Looks(kWhite)) << "game time stands still";

    Clock::Current().SetTimeScale(1);
    StepSeconds(1.1);
    EXPECT_THAT(At(-30, 0), Looks(kBackground));
    // The tint multiplies the sprite's colour. The point sampled is in the white middle of the
    // framed sprite, and white times blue is blue.
    EXPECT_THAT(At(30, 0), Looks(kBlue));
}

} // namespace
} // namespace tarsk::test
