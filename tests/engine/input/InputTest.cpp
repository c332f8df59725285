/*
 * Posts finger, key and text events to Input and checks what a frame then reports. Posted events
 * wait in a queue until Step, which turns them into the touches, key states and typed text of that
 * one frame. Several moves of a finger merge, but a press and its release are spread over two
 * frames so that code polling once a frame sees both.
 */
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using Phase = Touch::Phase;

const char* NameOf(Phase phase) {
    // The phase's numeric value is the index, so the names have to stand in the order of the enum.
    static constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return kNames[static_cast<int>(phase)];
}

class Fingers : public EngineTest {
protected:
    static Input& In() { return Input::Current(); }
    static void Post(int finger, Phase phase, Vector2 point) { In().Post(Input::FingerEvent{finger, phase, point}); }

    /// The phases of the touches in this frame, finger by finger.
    static std::string Phases() {
        std::string phases;
        for (const Touch& touch : In().Touches()) {
            phases += fmt::format("{}:{} ", touch.fingerId, NameOf(touch.phase));
        }
        return phases;
    }
};

TEST_F(Fingers, ATouchGoesFromBeganThroughMovedAndStationaryToEnded) {
    Post(0, Phase::Began, {10, 20});
    Step();
    EXPECT_EQ(Phases(), "0:Began ");
    EXPECT_TRUE(In().PointerPressed());
    Post(0, Phase::Moved, {15, 30});
    // Both moves fall into one frame and make a single touch. Its delta runs from the last frame's
    // point to the final one, (18, 34) - (10, 20) = (8, 14), while the start position stays.
    Post(0, Phase::Moved, {18, 34});
    Step();
    EXPECT_EQ(Phases(), "0:Moved ");
    EXPECT_THAT(Vector3(In().GetTouch(0).deltaPosition, 0), Near({8, 14, 0}));
    EXPECT_THAT(Vector3(In().GetTouch(0).startPosition, 0), Near({10, 20, 0}));
    // With no new event the finger is still listed, now as stationary.
    Step();
    EXPECT_EQ(Phases(), "0:Stationary ");
    EXPECT_TRUE(In().PointerHeld());
    EXPECT_FLOAT_EQ(In().GetTouch(0).deltaTime, 1.0f / 30);
    Post(0, Phase::Ended, {18, 34});
    Step();
    EXPECT_EQ(Phases(), "0:Ended ");
    EXPECT_TRUE(In().PointerReleased());
    // An ended touch is listed for one frame and then gone. Asking for it throws, yet the pointer
    // keeps its last position.
    Step();
    EXPECT_EQ(Phases(), "");
    EXPECT_THAT(Vector3(In().PointerPosition(), 0), Near({18, 34, 0})) << "where it last was";
    EXPECT_THROW(In().GetTouch(0), Error);
}

TEST_F(Fingers, EvenTheShortestTapIsDownForOneFrame) {
    Post(0, Phase::Began, {5, 5});
    Post(0, Phase::Ended, {5, 5});
    Post(1, Phase::Began, {50, 50});
    Step();
    EXPECT_EQ(Phases(), "0:Began ") << "what follows a held-back event waits too";
    Step();
    EXPECT_EQ(Phases(), "0:Ended 1:Began ");
    Step();
    EXPECT_EQ(Phases(), "1:Stationary ");
}

TEST_F(Fingers, QuickTapsInOnePlaceCountUp) {
    // The count is read between the two steps, while the touch is still listed.
    const auto tapCount = [&](Vector2 point) {
        Post(0, Phase::Began, point);
        Step();
        const int count = In().GetTouch(0).tapCount;
        Post(0, Phase::Ended, point);
        Step();
        return count;
    };
    EXPECT_EQ(tapCount({100, 100}), 1);
    EXPECT_EQ(tapCount({105, 100}), 2);
    // Measured from the tap before, this one is about 6 units away and still counts as the same
    // place; the next is more than 120 away and starts again at 1.
    EXPECT_EQ(tapCount({100, 104}), 3);
    EXPECT_EQ(tapCount({190, 190}), 1) << "too far";
    StepSeconds(1);
    EXPECT_EQ(tapCount({190, 190}), 1) << "too late";
}

TEST_F(Fingers, APauseCancelsTheTouchesThatAreDown) {
    Post(0, Phase::Began, {1, 1});
    Post(3, Phase::Began, {2, 2});
    Step();
    // Nothing is posted for the fingers themselves; the pause alone cancels both, and the step
    // after drops them.
    application->SetPaused(true);
    Step();
    EXPECT_EQ(Phases(), "0:Canceled 3:Canceled ");
    Step();
    EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(Fingers, EventsOfAFingerThatIsNotDownAreDropped) {
    Post(4, Phase::Moved, {1, 1});
    Post(4, Phase::Ended, {1, 1});
    Step();
    EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(Fingers, KeysArePressedHeldAndReleasedEachInItsOwnFrame) {
    const auto state = [&](Key key) {
        return fmt::format("{}{}{}", In().KeyPressed(key) ? "pressed " : "", In().KeyHeld(key) ? "held " : "",
                           In().KeyReleased(key) ? "released" : "");
    };
    // Pressing and releasing before one step is split over two frames, as with a short tap.
    In().Post(Input::KeyEvent{Key::Back, true});
    In().Post(Input::KeyEvent{Key::Back, false});
    Step();
    EXPECT_EQ(state(Key::Back), "pressed held ");
    Step();
    EXPECT_EQ(state(Key::Back), "released");
    Step();
    EXPECT_EQ(state(Key::Back), "");

    In().Post(Input::KeyEvent{Key::Left, true});
    Step();
    In().Post(Input::KeyEvent{Key::Left, true});
    Step();
    EXPECT_EQ(state(Key::Left), "held ") << "a repeat is no new press";
    // The repeated key adds a stroke, so a held key can go on editing text, although it is no new
    // press.
    EXPECT_EQ(In().Strokes().size(), 1u);
    In().Post(Input::KeyEvent{Key::Up, false});
    Step();
    EXPECT_EQ(state(Key::Up), "") << "a key that was not down";
}

TEST_F(Fingers, TextAndEditingKeysArriveInTheOrderOfTyping) {
    In().Post("ab");
    In().Post(Input::KeyEvent{Key::Backspace, true});
    In().Post("한字");
    Step();
    // Typed text joins the text pieces alone: Backspace does not remove the "b". Whoever edits a
    // field has to go through the strokes, which keep the keys in their place.
    EXPECT_EQ(In().TypedText(), "ab한字");
    std::vector<std::string> strokes;
    for (const Input::Stroke& stroke : In().Strokes()) {
        // The qualifier picks the engine's name for a key and not the helper above, which names
        // touch phases.
        strokes.push_back(stroke.key == Key::None ? stroke.text : engine::NameOf(stroke.key));
    }
    EXPECT_THAT(strokes, ElementsAre("ab", "Backspace", "한字"));
    Step();
    EXPECT_EQ(In().TypedText(), "");
}

TEST_F(Fingers, ThePhoneStartsUprightAndOnWifi) {
    EXPECT_THAT(In().acceleration, Near({0, -1, 0}));
    EXPECT_EQ(In().reachability, Reachability::Wifi);
}

} // namespace
} // namespace tarsk::test
