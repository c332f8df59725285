/*
 * Plays the animation and scene components on small objects built from JSON and checks their state
 * after a set number of frames or seconds. Each test makes its object, fetches the component,
 * starts it by a call or by its template, and advances time with Step or StepSeconds. Expectations
 * lean on the sum of those steps, so changing one wait shifts the checks after it. Callbacks are
 * gathered in local lists or counters, which shows both their order and that they fire once.
 */
#include "client/bindings/Bindings.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/presentation/animation/AnimationPlayer.h"
#include "client/presentation/animation/AnimatorWatchDog.h"
#include "client/presentation/animation/BezierManager.h"
#include "client/presentation/animation/SpriteAnim.h"
#include "client/presentation/map/ConstrainedCamera.h"
#include "client/presentation/scene/ObjectAttacher.h"
#include "engine/base/Text.h"
#include "engine/toolkit/EventListener.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Tweens.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// With the boot object, whose delayed calls restart frame animations.
class Animations : public EngineTest {
protected:
    // The bindings are registered at construction, ahead of SetUp and of the templates that name
    // components by type.
    Animations() { RegisterBindings(); }
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject::Create("GameManager").AddComponent<GameManager>();
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) AddAsset(name, SolidPng(2, 2, kRed));
    }
    std::vector<Texture*> Textures(int count) {
        std::vector<Texture*> textures;
        // The names run on from 'a', so a count of 3 gives a.png, b.png and c.png; SetUp adds
        // pictures up to d.png.
        for (int i = 0; i < count; ++i) {
            textures.push_back(
                static_cast<Texture*>(&AddAsset(fmt::format("{:c}.png", 'a' + i), SolidPng(2, 2, kRed))));
        }
        return textures;
    }
};

TEST_F(Animations, AFrameAnimationCyclesItsTimesThenPausesAndPlaysAgain) {
    SceneObject& object = Make(R"({"components": [{"type": "SpriteRenderer"}, {"type": "SpriteAnim"}]})");
    auto& anim = *object.GetComponent<SpriteAnim>();
    // The floats are x and y pairs, one pair a frame, so frame 2 sits at x = 2. The rest is the
    // first frame 0, 0.2 s a frame, two cycles, and a pause of 3 to 5 s before it plays again.
    anim.Init(Textures(4), std::vector<float>{0, 0, 1, 0, 2, 0, 3, 0}, 0, 0.2f, 2, 3, 5);
    anim.Play();
    std::vector<int> shown;
    // Only changes of the frame are noted, since a picture stays for several steps. The limit of
    // 60 steps ends the loop if the animation stalls.
    for (int frame = 0; frame < 60 && shown.size() < 8; ++frame) {
        Step();
        if (shown.empty() || shown.back() != anim.curFrame) shown.push_back(anim.curFrame);
    }
    // Frame 0 already shows before playing, so two cycles of four frames are eight changes and end
    // on frame 0 again.
    EXPECT_THAT(shown, ElementsAre(1, 2, 3, 0, 1, 2, 3, 0)) << "the first change at once, then every 0.2 s";
    EXPECT_FALSE(anim.isPlaying) << "two cycles done";
    EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 0) << "each frame at its place";
    // Just short of the shortest pause of 3 s, so it must still be at rest.
    StepSeconds(2.9);
    EXPECT_FALSE(anim.isPlaying);
    bool again = false;
    for (int frame = 0; frame < 66 && !again; ++frame) {
        Step();
        again = anim.isPlaying;
    }
    EXPECT_TRUE(again) << "again within three to five seconds";
}

TEST_F(Animations, AFrameAnimationRefusesFramesThatDoNotFitAndKeepsWhatItHad) {
    SceneObject& object = Make(R"({"components": [{"type": "SpriteRenderer"}, {"type": "SpriteAnim"}]})");
    auto& anim = *object.GetComponent<SpriteAnim>();
    anim.Init(Textures(2), std::nullopt, 1, 0.2f, -1, 3, 5);
    // The handle keeps hold of the sprite on show, to prove below that a refused Init did not
    // replace it.
    const Handle<Sprite> shown = object.GetComponent<SpriteRenderer>()->sprite;
    // Three frames allow a first frame from 0 to 2, so 3 is refused.
    EXPECT_THROW(anim.Init(Textures(3), std::nullopt, 3, 0.2f, -1, 3, 5), Error);
    // Three frames need six floats, two for each; three floats are refused.
    EXPECT_THROW(anim.Init(Textures(3), std::vector<float>{0, 0, 1}, 0, 0.2f, -1, 3, 5), Error);
    EXPECT_EQ(anim.totalFrame, 2);
    EXPECT_EQ(object.GetComponent<SpriteRenderer>()->sprite, shown);

    // An empty list is accepted without an error: the total becomes 0, which also keeps Play from
    // starting, though the frames list stays as it was.
    anim.Init({}, std::nullopt, 0, 0.2f, -1, 3, 5);
    EXPECT_EQ(anim.totalFrame, 0);
    EXPECT_THAT(anim.frames, SizeIs(2)) << "an empty list leaves the old frames";
    anim.Play();
    EXPECT_FALSE(anim.isPlaying);

    anim.Init(Textures(2), std::nullopt, 0, 0.2f, -1, 3, 5);
    // A handle turns false once its object is destroyed, so it can be asked after Clear without
    // touching freed memory.
    const Handle<Sprite> made = anim.frames.front();
    anim.Clear();
    EXPECT_FALSE(made) << "the pictures it made are gone";
    EXPECT_EQ(object.GetComponent<SpriteRenderer>()->sprite, nullptr);
}

TEST_F(Animations, TemplateFramesPlayFromTheStartAndARestartAfterDestructionDoesNothing) {
    AddAsset("a.sprite", R"({"texture": "a.png"})");
    AddAsset("b.sprite", R"({"texture": "b.png"})");
    // Both ends of the pause are 0.5 s, which makes the moment of the restart certain.
    SceneObject& object = Make(R"({"components": [{"type": "SpriteRenderer"},
        {"type": "SpriteAnim", "frames": ["a.sprite", "b.sprite"], "times": 1, "interval1": 0.5, "interval2": 0.5}]})");
    Step();
    auto& anim = *object.GetComponent<SpriteAnim>();
    EXPECT_TRUE(anim.isPlaying);
    StepSeconds(0.5);
    EXPECT_FALSE(anim.isPlaying) << "one cycle";
    // The restart is still pending here; the full second below passes its time, and a call into
    // the destroyed component would leave an error in the log.
    object.Destroy();
    StepSeconds(1);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Animations, CommandsBeforeTheAnimatorIsReadyRunOneAFrameInOrder) {
    AddAsset("a.anim", R"({"length": 5})");
    SceneObject& object = Make(R"({"components": [{"type": "Animator", "states": [
        {"name": "Idle", "clip": "a.anim"}, {"name": "Jump", "clip": "a.anim"}]}, {"type": "AnimatorWatchDog"}]})");
    auto& dog = *object.GetComponent<AnimatorWatchDog>();
    auto& animator = *object.GetComponent<Animator>();
    // The animator is not ready until the first step, so the three commands wait in the queue in
    // the order of the calls.
    dog.SetInteger("count", 3);
    dog.Play("Jump");
    dog.SetBool("on", true);
    EXPECT_THAT(dog.queue, SizeIs(3));
    // This step makes the animator ready and runs one command, the integer; "Jump" has to wait for
    // the next, which is why the state is still "Idle".
    Step();
    ASSERT_TRUE(animator.IsInitialized());
    EXPECT_EQ(animator.GetInteger("count"), 3) << "the first in the frame that it is ready";
    EXPECT_EQ(animator.CurrentState(), "Idle");
    Step();
    EXPECT_EQ(animator.CurrentState(), "Jump");
    EXPECT_FALSE(animator.GetBool("on"));
    Step();
    EXPECT_TRUE(animator.GetBool("on"));
    dog.SetFloat("speed", 2.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2.5f) << "at once, once ready";
}

TEST_F(Animations, ACurveMoveEndsAtItsLastPointAndFinishesByItsTimerWhileEnabled) {
    SceneObject& object = Make(R"({"components": [{"type": "BezierManager"}]})");
    auto& bezier = *object.GetComponent<BezierManager>();
    int finished = 0;
    bezier.SetOnFinished([&] { ++finished; });
    // The second argument is the later control point and the third the earlier one: the curve runs
    // from (0, 0) by (0, 10) and (10, 10) to (10, 0). At s = 0.25 that gives x = 1.40625 + 0.15625
    // = 1.5625 and y = 4.21875 + 1.40625 = 5.625.
    bezier.Play({0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}, 2);
    StepSeconds(1);
    // Eased in, half the time is a quarter of the way: (1 - s)^3 p0 + 3 (1 - s)^2 s p1 + ... at s = 0.25.
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({1.5625f, 5.625f, 0}, 0.05f));
    // 2.1 s in all, a little past the duration of 2 s, so the move has ended and its timer has run
    // out.
    StepSeconds(1.1);
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({10, 0, 0}));
    EXPECT_EQ(finished, 1);

    bezier.Play({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 1);
    // The wait below is longer than the duration of 1 s, so an enabled component would have
    // counted a second finish.
    bezier.SetEnabled(false);
    StepSeconds(1.5);
    EXPECT_EQ(finished, 1) << "not while disabled";
}

TEST_F(Animations, AnAnimationPlayerLiftsItsPanelsAndFinishesOnce) {
    // The inner panel is inactive on purpose of the check below: it has to be lifted along with
    // the active ones.
    SceneObject& root = Make(R"({"components": [{"type": "Panel", "depth": 30}], "children": [
        {"name": "player", "components": [{"type": "Panel", "depth": 2},
                                          {"type": "AnimationPlayer", "background": "#player/bg"}],
         "children": [{"name": "inner", "active": false, "components": [{"type": "Panel", "depth": 5}]},
                      {"name": "bg"}]}]})");
    Step();
    SceneObject& player = *root.Child("player");
    EXPECT_EQ(player.GetComponent<toolkit::Panel>()->Depth(), 50);
    // The distance of 3 between depths 2 and 5 is kept when the player goes to 50, which gives 53.
    EXPECT_EQ(player.Child("inner")->GetComponent<toolkit::Panel>()->Depth(), 53) << "keeping its distance";

    auto& animation = *player.GetComponent<AnimationPlayer>();
    std::vector<int> results;
    animation.onFinished = [&](int result) { results.push_back(result); };
    SceneObject& background = *player.Child("bg");
    // The handler is called directly, so no pointer input or hit test is involved.
    const auto click = [&] { toolkit::EventListener::Get(background).onClick(&background); };
    click();
    EXPECT_THAT(results, IsEmpty()) << "it cannot be skipped";
    animation.SetCanSkip(true);
    click();
    EXPECT_THAT(results, ElementsAre(0));
    // The skip has already reported its result, so neither the regular end nor another click may
    // report again.
    animation.OnAnimationEnd();
    click();
    EXPECT_THAT(results, ElementsAre(0)) << "once, whether skipped or ended";
}

TEST_F(Animations, AnUpgradeLightsItsStarsOneByOneThenFlashesAndWaitsForATapToClose) {
    SceneObject& root = Make(R"({"components": [{"type": "UpgradeEffectController", "stars": ["#s0", "#s1", "#s2"],
        "Light": "#light", "UV": "#uv", "BG": "#bg", "CardCon": "#card"}],
        "children": [{"name": "s0", "active": false}, {"name": "s1", "active": false}, {"name": "s2", "active": false},
                     {"name": "light", "active": false}, {"name": "uv", "active": false},
                     {"name": "bg", "active": false}, {"name": "card"}]})");
    // Names come in the order of this list, not in the order of lighting up, so the strings
    // compare the set of active children.
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"s0", "s1", "s2", "light", "uv", "bg", "card"}) {
            if (root.Child(name)->IsActiveSelf()) names += std::string(names.empty() ? "" : " ") + name;
        }
        return names;
    };
    auto& upgrade = *root.GetComponent<UpgradeEffectController>();
    // Level 2 lights two of the three stars, so s2 stays dark to the end. The first star and the
    // background show at once.
    upgrade.Play(2);
    EXPECT_EQ(shown(), "s0 bg card");
    const auto tap = [&] { toolkit::EventListener::Get(*root.Child("bg")).onClick(root.Child("bg")); };
    tap();
    EXPECT_EQ(shown(), "s0 bg card") << "a tap before the end does nothing";
    StepSeconds(0.5);
    EXPECT_EQ(shown(), "s0 s1 bg card");
    // 1.5 s since Play, past the 1.3 s at which the light comes on.
    StepSeconds(1);
    EXPECT_EQ(shown(), "s0 s1 light bg card") << "from 0.8 + 0.5 s";
    // 3.2 s since Play: the light has given way to the UV object.
    StepSeconds(1.7);
    EXPECT_EQ(shown(), "s0 s1 uv bg card");
    // 4.7 s since Play: the stars and the UV object are off again, and only now does a tap count.
    StepSeconds(1.5);
    EXPECT_EQ(shown(), "bg card");
    EXPECT_TRUE(upgrade.finished);
    // The closing tap hides the card too and resets the finished flag.
    tap();
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(upgrade.finished);
}

TEST_F(Animations, ABackgroundSlidesInAndBackToWhereItWas) {
    SceneObject& object = Make(R"({"position": [0, -500, 0], "components": [
        {"type": "TweenPosition", "enabled": false, "method": "EaseIn"},
        {"type": "BGEnterAnim", "pos": [0, 0, 0], "delay": 0.1}]})");
    auto& slide = *object.GetComponent<BGEnterAnim>();
    std::vector<std::string> ends;
    slide.EnterAnim([&] { ends.push_back("in"); });
    StepSeconds(1);
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({0, 0, 0}));
    // The easing set in the template is still there after the slide.
    EXPECT_EQ(object.GetComponent<toolkit::TweenPosition>()->method, toolkit::Tweener::Method::EaseIn);
    // The way back leads to the place held before entering, y = -500, which the template's "pos"
    // does not contain.
    slide.ExitAnim([&] { ends.push_back("out"); });
    StepSeconds(1);
    EXPECT_THAT(object.GetTransform().LocalPosition(), Near({0, -500, 0}));
    EXPECT_THAT(ends, ElementsAre("in", "out"));
}

TEST_F(Animations, AnAttacherMakesItsChildOnceWhoeverAsksFirst) {
    AddAsset("child.prefab", R"({"name": "Badge", "position": [5, 5, 5], "scale": [3, 3, 3]})");
    SceneObject& object = Make(R"({"components": [{"type": "ObjectAttacher", "prefab": "child.prefab"}]})");
    // Init is called before the component's first frame; the step then gives it the chance to make
    // a second child, which the count rules out.
    object.GetComponent<ObjectAttacher>()->Init();
    Step();
    ASSERT_EQ(object.GetTransform().ChildCount(), 1);
    const Transform& child = object.GetTransform().Child(0);
    EXPECT_EQ(child.Owner().Name(), "Badge");
    // The prefab's own position of 5 and scale of 3 are replaced, so the child sits exactly on its
    // parent.
    EXPECT_EQ(child.LocalPosition(), Vector3(0));
    EXPECT_EQ(child.LocalScale(), Vector3(1));
}

TEST_F(Animations, TheCameraRangeFollowsTheBackgroundsShape) {
    SceneObject& camera = Make(R"({"components": [{"type": "Camera", "orthographicSize": 5},
        {"type": "ConstrainedCamera", "min": [0, -1, -10], "max": [0, 1, -10]}]})");
    SceneObject& background = Make(R"({"scale": [4, 1, 1]})");
    auto& follower = *camera.GetComponent<ConstrainedCamera>();
    follower.Init(nullptr, &background.GetTransform());
    // With a background four times as wide as high and a camera size of 5, the limit is 20 -
    // 2.8125 = 17.1875.
    EXPECT_NEAR(follower.max.x, 20 - 5 / 1.7777778f, 1e-4f);
    EXPECT_NEAR(follower.min.x, -follower.max.x, 1e-6f);
    // Each axis lies outside the range: x 30 is held to 17.1875, y 5 to 1, and z 0 to -10, since
    // both limits of z are -10.
    follower.SetPosition({30, 5, 0});
    Step(5);
    EXPECT_THAT(camera.GetTransform().Position(), Near({follower.max.x, 1, -10})) << "without a target it stays";
}

TEST_F(Animations, TheFirstStateOfABoneAnimation) {
    SceneObject& object = Make(R"({"components": [{"type": "BoneAnimation"}]})");
    auto* bones = object.GetComponent<BoneAnimation>();
    // A new component has no states; that gives a null result and a line in the log, not an
    // exception.
    EXPECT_FALSE(Util::GetBoneAnimState(bones));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("GetBoneAnimState states null or len 0")));
    bones->states = {{.name = "Idle"}, {.name = "Run"}};
    EXPECT_EQ(Util::GetBoneAnimState(bones)->name, "Idle");
    EXPECT_FALSE(Util::GetBoneAnimState(nullptr));
}

} // namespace
} // namespace tarsk::test
