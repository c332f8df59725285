/*
 * Plays keyed clips on small figures and checks the fields they move, the events they send and the
 * states that follow one another. One shared clip moves a child, switches a colour in a step and
 * calls a method by name at three times. A listening component collects those calls, so a test can
 * compare the whole sequence. The first half steps an animator, with its triggers and parameters;
 * the last test steps a bone animation, which hands events to a callback instead.
 */
#include "engine/animation/AnimationTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RegisterType.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// Hears the events of clips as messages.
class Ear final : public Component {
public:
    // Clips find this method by the name registered in `Describe` and pass the event's "argument"
    // as the text.
    void Hear(const std::string& what) { heard.push_back(what); }
    std::vector<std::string> heard;

    static void Describe(auto& type) {
        type.Class("Test.Ear", Extends<Component>);
        type.Method("Hear", &Ear::Hear, ForTemplates);
    }
};

class Animation : public EngineTest {
protected:
    Animation() { RegisterType<Ear>(); }

    /// A clip of one second that moves the child "body" from x 0 to 10, with events at 0, 0.5 and 1.
    void AddWalk(bool loop = false, const std::string& name = "walk.anim") {
        // The text goes through `fmt::format`, so doubled braces stand for single ones and the
        // lone pair takes the loop flag. An empty path means the figure itself, whose colour is
        // keyed; "body" is its child.
        AddAsset(name, fmt::format(R"({{"length": 1, "loop": {}, "curves": [
            {{"path": "body", "component": "Transform", "field": "localPosition",
              "keys": [{{"time": 0, "value": [0, 0, 0]}}, {{"time": 1, "value": [10, 0, 0]}}]}},
            {{"path": "", "component": "SpriteRenderer", "field": "color", "step": true,
              "keys": [{{"time": 0, "value": [1, 0, 0, 1]}}, {{"time": 0.5, "value": [0, 1, 0, 1]}}]}}],
            "events": [{{"time": 0, "function": "Hear", "argument": "start"}},
                       {{"time": 0.5, "function": "Hear", "argument": "middle"}},
                       {{"time": 1, "function": "Hear", "argument": "end"}}]}})",
                                   loop ? "true" : "false"));
    }

    SceneObject& Figure(std::string_view animator) {
        // The clip keys the colour of a SpriteRenderer and calls `Hear`, so each figure carries
        // both components beside the animator, and a child named "body" to be moved.
        return Make(fmt::format(R"({{"components": [{{"type": "SpriteRenderer"}}, {{"type": "Ear"}}, {}],
                                     "children": [{{"name": "body"}}]}})",
                                animator));
    }
    static float BodyX(SceneObject& figure) { return figure.Child("body")->GetTransform().LocalPosition().x; }
    static std::vector<std::string>& Heard(SceneObject& figure) { return figure.GetComponent<Ear>()->heard; }
};

TEST_F(Animation, AClipKeysDescribedFieldsAndSendsItsEventsOnceInOrder) {
    AddWalk();
    SceneObject& figure = Figure(R"({"type": "Animator", "states": [{"name": "Walk", "clip": "walk.anim"}]})");
    Step(1);
    EXPECT_THAT(Heard(figure), ElementsAre("start"));
    StepSeconds(0.4);
    // Frames last 1/30 of a second. The first step has already advanced one frame and 0.4 seconds
    // add 12, so the body is at 10 * 13 / 30, about 4.33.
    EXPECT_NEAR(BodyX(figure), 10 * (1 + 12) / 30.0f, 0.01f) << "straight between the keys";
    EXPECT_EQ(figure.GetComponent<SpriteRenderer>()->color, kRed) << "a stepped curve holds until its next key";
    // Six more frames make 19, or 0.63 seconds, which is past the colour key and the event at 0.5.
    StepSeconds(0.2);
    EXPECT_EQ(figure.GetComponent<SpriteRenderer>()->color, kGreen);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(BodyX(figure), 10) << "a clip that does not loop holds its end";
    EXPECT_THAT(Heard(figure), ElementsAre("start", "middle", "end"));
}

TEST_F(Animation, ALoopingClipSendsItsEventsAgainEachRound) {
    AddWalk(true);
    SceneObject& figure = Figure(R"({"type": "Animator", "states": [{"name": "Walk", "clip": "walk.anim"}]})");
    StepSeconds(2.1);
    // The end of one round and the start of the next are both sent, though they fall on the same
    // moment of the loop.
    EXPECT_THAT(Heard(figure), ElementsAre("start", "middle", "end", "start", "middle", "end", "start"));
    // The body travels 10 / 30, about 0.33, in a frame, so the tolerance of 0.4 allows for being
    // one frame off.
    EXPECT_NEAR(BodyX(figure), 10 * (2.1 - 2), 0.4f);
}

TEST_F(Animation, AnAnimatorMovesOnByTriggersParametersAndTheEndOfAState) {
    AddWalk();
    AddAsset("rest.anim", R"({"length": 0.5, "events": [{"time": 0.5, "function": "Hear", "argument": "rested"}]})");
    // The transition to "Rest" has no "from" and so applies in whichever state the animator is;
    // below it fires from "Run".
    SceneObject& figure = Figure(R"({"type": "Animator", "defaultState": "Rest",
        "states": [{"name": "Walk", "clip": "walk.anim"}, {"name": "Rest", "clip": "rest.anim", "next": "Walk"},
                   {"name": "Run", "clip": "walk.anim"}],
        "transitions": [{"from": "Walk", "to": "Run", "when": "fast", "threshold": 2},
                        {"to": "Rest", "when": "tired"}]})");
    auto& animator = *figure.GetComponent<Animator>();
    EXPECT_FALSE(animator.IsInitialized()) << "before its first frame";
    Step();
    EXPECT_EQ(animator.CurrentState(), "Rest");
    StepSeconds(0.6);
    EXPECT_EQ(animator.CurrentState(), "Walk") << "after the end of the state's clip";
    // "Rest" ends after 0.5 seconds of the 19 frames, so "Walk" has run for little more than 0.1
    // and its event at 0.5 is still to come.
    EXPECT_THAT(Heard(figure), ElementsAre("rested", "start"));

    animator.SetFloat("fast", 1);
    Step();
    EXPECT_EQ(animator.CurrentState(), "Walk") << "below the threshold";
    // A value equal to the threshold is enough, and an integer sets the same parameter as a float
    // does.
    animator.SetInteger("fast", 2);
    Step();
    EXPECT_EQ(animator.CurrentState(), "Run");
    // Left at 2, the parameter would carry the animator on to "Run" as soon as it came back to
    // "Walk".
    animator.SetFloat("fast", 0);

    animator.SetTrigger("tired");
    Step();
    EXPECT_EQ(animator.CurrentState(), "Rest");
    StepSeconds(0.6);
    // Were the trigger still set, "Walk" would be left for "Rest" again.
    EXPECT_EQ(animator.CurrentState(), "Walk") << "a trigger is used up as it fires";

    animator.Play("Fly");
    EXPECT_EQ(animator.CurrentState(), "Walk");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no state \"Fly\"")));
}

TEST_F(Animation, ABoneAnimationTellsItsEventsByNameAndLoopsItsStates) {
    AddWalk();
    SceneObject& figure = Figure(R"({"type": "BoneAnimation", "defaultState": "Walk",
        "states": [{"name": "Walk", "clip": "walk.anim"}, {"name": "Wave", "clip": "walk.anim", "loop": false}]})");
    auto& bones = *figure.GetComponent<BoneAnimation>();
    std::vector<std::string> told;
    bones.onEvent = [&](BoneAnimation* animation, const std::string& name) {
        // The callback gets the function name of the event and not its argument, so all events of
        // this clip read "Hear".
        told.push_back(fmt::format("{} {}", animation->CurrentState(), name));
    };
    StepSeconds(1.4);
    // In 1.4 seconds the events at 0, 0.5 and 1 are sent, then the one at 0 of the second round;
    // its middle would come at 1.5. The clip itself is not marked as looping, so here the state
    // decides, and it loops unless told otherwise.
    EXPECT_THAT(told, ElementsAre("Walk Hear", "Walk Hear", "Walk Hear", "Walk Hear")) << "a second round begins";
    EXPECT_TRUE(bones.IsPlaying());

    // An unknown state is refused through the return value, and the current state plays on.
    EXPECT_FALSE(bones.Play("Dance"));
    EXPECT_EQ(bones.CurrentState(), "Walk");
    EXPECT_TRUE(bones.Play("Wave"));
    StepSeconds(1.5);
    EXPECT_FALSE(bones.IsPlaying()) << "a state that does not loop ends";
    EXPECT_FLOAT_EQ(BodyX(figure), 10);
}

} // namespace
} // namespace tarsk::test
