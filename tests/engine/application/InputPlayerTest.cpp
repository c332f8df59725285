/*
 * Checks the two ways input reaches the engine: a file of JSON lines played back by frame, and SDL
 * events from the window. For playback, the engine is restarted with the file in its options, and
 * a component writes down the input of each frame as one line of text. Malformed files have to
 * fail during the start, with an error that gives the place and the reason. For the window, events
 * are pushed into SDL's queue and the next step turns them into touches, keys, text or application
 * state.
 */
#include "engine/render/Image.h"
#include "tests/support/engine/EngineTest.h"

#include <SDL.h>

namespace tarsk::test {
namespace {

using namespace engine;

/// Notes in every frame what the input looks like.
class InputLog final : public Component {
public:
    std::vector<std::string> lines;

private:
    void Update() override {
        const Input& input = Input::Current();
        // The line is written even in a frame without input, so gaps and late arrivals show in the
        // comparison. Touch phases appear as their numbers.
        std::string line = fmt::format("{}:", Clock::Current().FrameCount());
        for (const Touch& touch : input.Touches()) {
            line += fmt::format(" finger {} {:.0f},{:.0f}", static_cast<int>(touch.phase), touch.position.x,
                                touch.position.y);
        }
        if (input.KeyPressed(Key::Back)) line += " back";
        if (!input.TypedText().empty()) line += " typed " + input.TypedText();
        lines.push_back(line);
    }
};

class Player : public EngineTest {
protected:
    /// Restarts with the file of JSON lines, and steps through `frames`.
    InputLog& Play(const std::string& lines, int frames) {
        // The input file is an option taken up at the start, so the running engine has to quit
        // first. The log is added before the first step and so sees frame 1 as well.
        Quit();
        options.input = folder.Write("input.jsonl", lines);
        Start();
        auto& log = SceneObject::Create("log").AddComponent<InputLog>();
        Step(frames);
        return log;
    }

    std::string FailureOf(const std::string& lines) {
        Quit();
        options.input = folder.Write("bad.jsonl", lines);
        // The whole file is checked while starting, so a bad line fails here and not when its
        // frame comes.
        try {
            Start();
        } catch (const Error& failure) {
            return failure.what();
        }
        return "no failure";
    }
};

TEST_F(Player, TapsDragsKeysAndTextArriveInTheirFramesWithPixelsFromTheTopLeft) {
    // A blank line between entries is passed over.
    const InputLog& log = Play(R"({"frame": 2, "tap": [20, 30]}
{"frame": 5, "drag": [0, 0, 100, 50, 2]}

{"frame": 10, "key": "back"}
{"frame": 11, "text": "안녕"}
)",
                               12);
    // The screen is 200 high and touches count y from the bottom, so a tap at 30 from the top
    // arrives at 200 - 30 = 170. A tap begins in its frame and ends in the next. The drag with 2
    // steps begins in frame 5, moves halfway to 50,175 and then to 100,150 in frames 6 and 7, and
    // lifts in frame 8 where it stopped.
    EXPECT_THAT(log.lines, ElementsAre("1:", "2: finger 0 20,170", "3: finger 3 20,170", "4:", "5: finger 0 0,200",
                                       "6: finger 1 50,175", "7: finger 1 100,150", "8: finger 3 100,150",
                                       "9:", "10: back", "11: typed 안녕", "12:"));
    EXPECT_THAT(Logged(),
                IsSupersetOf({HasSubstr(R"(Input 2: {"tap":[20,30]})"), HasSubstr(R"(Input 11: {"text":"안녕"})")}))
        << "the log shows what each reaction answered";
}

TEST_F(Player, PauseReachabilityAndTiltChangeInTheirFrames) {
    Play(R"({"frame": 1, "pause": true, "reachability": "none", "tilt": [0.5, 0, -1]})", 1);
    EXPECT_TRUE(application->IsPaused());
    EXPECT_EQ(Input::Current().reachability, Reachability::None);
    EXPECT_THAT(Input::Current().acceleration, Near({0.5f, 0, -1}));

    // Reachability may be given by name or by number, where 2 is Wifi. `Play` stops after frame 2,
    // so the third frame's entry must wait for the `Step` below.
    Play(R"({"frame": 2, "reachability": "mobile"}
{"frame": 3, "reachability": 2, "pause": false})",
         2);
    EXPECT_EQ(Input::Current().reachability, Reachability::MobileData);
    Step();
    EXPECT_EQ(Input::Current().reachability, Reachability::Wifi);
    EXPECT_FALSE(application->IsPaused());
}

TEST_F(Player, AScreenshotHoldsTheFrameAsDrawn) {
    // The test makes no "shots" folder; it has to be there once the picture is written.
    const Path shot = folder / "shots/frame.png";
    Play(fmt::format(R"({{"frame": 2, "screenshot": "{}"}})", shot.string()), 2);
    const Image image = Image::Decode(ReadFile(shot));
    EXPECT_EQ(image.Width(), options.width);
    EXPECT_EQ(image.Height(), options.height);
}

TEST_F(Player, ABadLineNamesTheFileTheLineAndTheReason) {
    const struct {
        std::string line;
        const char* reason;
    } cases[] = {
        {R"({"frame": 1, "tap": [1]})", "expected a list of 2 numbers"},
        {R"({"frame": 1, "jump": true})", "unknown field \"jump\""},
        {R"({"tap": [1, 2]})", "\"frame\" is missing"},
        {R"({"frame": -3, "tap": [1, 2]})", "expected an integer from 0"},
        {R"({"frame": 1.5})", "expected an integer"},
        {R"({"frame": 1, "key": "power"})", "unknown key \"power\""},
        {R"({"frame": 1, "reachability": "5g"})", "expected \"none\", \"mobile\" or \"wifi\""},
        {R"({"frame": 1, "reachability": 7})", "expected an integer from 0 to 2"},
        {R"({"frame": 1, "drag": [1, 2, 3]})", "expected a list of 4 to 5 numbers"},
        {R"({"frame": 1, "pause": "yes"})", "expected true or false"},
        {R"({"frame": 1, "text": 5})", "expected a text"},
        {R"({"frame": 1, "tilt": [0, 1]})", "3 numbers"},
        {R"({"frame": 1, "tap": [1, 2])", "parse error"},
        {R"([1, 2])", "expected an object"},
    };
    for (const auto& [line, reason] : cases) {
        const std::string file = (folder / "bad.jsonl").string();
        // The bad line is put third, after a line ended by a carriage return and line feed and an
        // empty one. The expected ":3:" thus shows that empty lines are counted, though they hold
        // no entry.
        EXPECT_THAT(FailureOf("{\"frame\": 1}\r\n\n" + line + "\n{\"frame\": 2}\n"),
                    AllOf(HasSubstr(file + ":3: "), HasSubstr(reason)))
            << line;
    }
    // An entry with nothing but its frame is valid.
    EXPECT_THAT(FailureOf(R"({"frame": 1})"), "no failure");
    options.input = folder / "missing.jsonl";
    EXPECT_THROW(Start(), Error);
}

class TheWindow : public EngineTest {
protected:
    // SDL copies the event into its queue, so a local one will do. It returns 1 when the event was
    // queued, and 0 when a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event Mouse(Uint32 type, Uint8 button) {
        // Clearing the whole union first leaves no stray values in fields that are not set here.
        SDL_Event event{};
        event.button = {.type = type, .button = button, .state = 0, .x = 0, .y = 0};
        return event;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.key.type = type;
        event.key.keysym.sym = key;
        return event;
    }
};

TEST_F(TheWindow, TheMouseIsAFingerAndEscapeIsTheBackKey) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    Step();
    EXPECT_EQ(Input::Current().TouchCount(), 0) << "only the left button";

    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    // Queued events are taken up in a step, so each push needs one before the input is looked at.
    Step();
    ASSERT_EQ(Input::Current().TouchCount(), 1);
    EXPECT_EQ(Input::Current().GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::Current().PointerPressed());
    // Press and release go into separate steps, so that each is seen in a frame of its own.
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    Step();
    EXPECT_TRUE(Input::Current().PointerReleased());

    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Step();
    EXPECT_TRUE(Input::Current().KeyPressed(Key::Back));
    Push(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Step();
    EXPECT_TRUE(Input::Current().KeyReleased(Key::Back));

    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    // The event holds its text in a small fixed array, so only short texts may be copied in this
    // way.
    std::strcpy(text.text.text, "é");
    Push(text);
    Step();
    EXPECT_EQ(Input::Current().TypedText(), "é");
}

TEST_F(TheWindow, MinimisingPausesAndClosingQuits) {
    SDL_Event event{};
    event.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED};
    Push(event);
    Step();
    EXPECT_TRUE(application->IsPaused());
    // Only the kind of window event changes; the type set above still holds.
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(event);
    Step();
    EXPECT_FALSE(application->IsPaused());
    EXPECT_FALSE(application->IsQuitRequested());
    // `SDL_Event` is a union whose members all begin with the type, so setting it turns the same
    // object into a quit event.
    event.type = SDL_QUIT;
    Push(event);
    Step();
    // Closing only raises a request: the application is still there to be asked after the step.
    EXPECT_TRUE(application->IsQuitRequested());
}

} // namespace
} // namespace tarsk::test
