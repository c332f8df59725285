/*
 * Covers three pieces that depend on the boot object: the locator that finds it and its
 * components, the timers it may carry, and the log front that obeys its switches. The locator
 * tests make, destroy or misname the object and ask again, because a remembered answer must not
 * outlive what it points to. The log tests compare which lines come through under each setting,
 * first from C++ and then through the form that scripts call.
 */
#include "client/core/ComponentUtils.h"
#include "client/core/Const.h"
#include "client/core/Debugger.h"
#include "client/core/TimerManager.h"
#include "client/core/ioo.h"
#include "tests/client/core/CoreTest.h"

namespace tarsk::test {
namespace {

class Locator : public CoreTest {};

TEST_F(Locator, FindsNothingWithoutTheBootObjectAndKeepsLooking) {
    // These failed lookups come first on purpose: if the locator remembered them, the same
    // questions after the object is made would still give null.
    EXPECT_EQ(ioo::manager(), nullptr);
    EXPECT_EQ(ioo::gameManager(), nullptr);
    EXPECT_EQ(ioo::componentUtils(), nullptr);
    GameManager& boot = MakeBootObject();
    EXPECT_EQ(ioo::manager(), &boot.Owner());
    EXPECT_EQ(ioo::gameManager(), &boot);
    EXPECT_EQ(ioo::componentUtils(), nullptr);
    boot.Owner().AddComponent<ComponentUtils>();
    EXPECT_NE(ioo::componentUtils(), nullptr);
}

TEST_F(Locator, ADestroyedBootObjectIsLookedUpAgain) {
    GameManager& first = MakeBootObject();
    EXPECT_EQ(ioo::gameManager(), &first);
    first.Owner().Destroy();
    // The lookup turns null as soon as the object is destroyed, before a step has run.
    EXPECT_EQ(ioo::gameManager(), nullptr);
    Step();
    GameManager& second = MakeBootObject();
    EXPECT_EQ(ioo::gameManager(), &second);
}

TEST_F(Locator, AnObjectOfAnotherNameIsNotTheBootObject) {
    SceneObject::Create("Elsewhere").AddComponent<GameManager>();
    EXPECT_EQ(ioo::gameManager(), nullptr);
}

TEST_F(Locator, ATimerComponentThatTheSceneGaveTheBootObjectTicksItsTimersEachInterval) {
    GameManager& boot = MakeBootObject();
    EXPECT_EQ(ioo::timerManager(), nullptr) << "the boot adds none";
    // With an interval of 2 seconds, the first 3 seconds contain one tick, at 2, and the following
    // 2 seconds contain the next, at 4.
    Const::Current().TimerInterval = 2;
    auto& timers = boot.Owner().AddComponent<TimerManager>();
    ASSERT_EQ(ioo::timerManager(), &timers);

    const auto running = std::make_shared<TimerInfo>("running", nullptr);
    const auto stopped = std::make_shared<TimerInfo>("stopped", nullptr);
    const auto gone = std::make_shared<TimerInfo>("gone", nullptr);
    stopped->stop = true;
    // The first timer is passed twice but held once, so the count is 3 and one interval adds one
    // tick to it, not two.
    for (const auto& timer : {running, stopped, gone, running}) timers.AddTimer(timer);
    EXPECT_EQ(timers.TimerCount(), 3);
    StepSeconds(3);
    EXPECT_EQ(running->tick, 1);
    // A timer marked as deleted leaves the list while time runs on, whereas a stopped one stays in
    // the count and just does not tick.
    gone->deleted = true;
    StepSeconds(2);
    EXPECT_EQ(running->tick, 2);
    EXPECT_EQ(stopped->tick, 0);
    EXPECT_EQ(timers.TimerCount(), 2);
    timers.StopTimer();
    StepSeconds(4);
    EXPECT_EQ(running->tick, 2);
}

class LogFront : public CoreTest {};

TEST_F(LogFront, DropsPlainLinesByTheBootObjectsSwitches) {
    struct Case {
        std::optional<std::string_view> switches; // none: no boot object
        bool plainPasses;
        bool unforcedPasses;
    };
    // Without a boot object nothing is dropped. Turning forceLog off drops the unforced line
    // alone; a distribution build drops both plain kinds, whatever forceLog says.
    const Case cases[] = {
        {std::nullopt, true, true},
        {R"("forceLog": false, "isDistVer": false)", true, false},
        {R"("forceLog": true, "isDistVer": false)", true, true},
        {R"("forceLog": true, "isDistVer": true)", false, false},
        {R"("forceLog": false, "isDistVer": true)", false, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.switches.value_or("none"));
        Quit();
        Start();
        if (c.switches) MakeBootObject(*c.switches);
        // Warnings pass in each of the cases, so this one can mark where the lines of the case
        // begin.
        Debugger::LogWarning("case {}", name);
        Debugger::Log("plain {}", 1);
        Debugger::LogVerbose("unforced {}", 2);
        Debugger::LogWarning("warning {}", 3);
        Debugger::LogError("error {}", 4);
        std::vector<std::string> expected;
        if (c.plainPasses) expected.push_back("plain 1");
        if (c.unforcedPasses) expected.push_back("unforced 2");
        expected.insert(expected.end(), {"warning 3", "error 4"});
        std::vector<std::string> written;
        for (const std::string& line : Lines("case " + name)) {
            if (std::regex_match(line, std::regex("(plain|unforced|warning|error) \\d"))) written.push_back(line);
        }
        EXPECT_EQ(written, expected) << name;
        EXPECT_THAT(TakeErrors(), SizeIs(1)) << name;
    }
}

/// Takes the script form of `Debugger.Log` from its description, as the script binding does.
struct ScriptLog {
    using Log = std::function<void(const std::string&, std::optional<bool>, const engine::Values&)>;

    void Library(std::string_view) {}
    template <class Function>
    void StaticMethod(std::string_view name, Function function, auto...) {
        // Describe may offer methods of many signatures. The check at compile time discards those
        // that could not be stored in `log`, which would otherwise not compile.
        if constexpr (std::is_invocable_v<Function, const std::string&, std::optional<bool>, const engine::Values&>) {
            if (name == "Log") log = function;
        }
    }
    Log log;
};

TEST_F(LogFront, AScriptsLineIsAFormatOnlyWithValuesAndInsistsUnlessItSaysOtherwise) {
    MakeBootObject(R"("forceLog": false)");
    ScriptLog script;
    Debugger::Describe(script);
    ASSERT_TRUE(script.log);
    // Without values the text is not treated as a format, so its braces survive. With forceLog
    // off, the line marked false is dropped, and leaving the flag out counts as true.
    script.log("a {0}", std::nullopt, {});
    script.log("b {0}", std::nullopt, {5});
    script.log("c {0}", false, {6});
    script.log("d {0}", true, {7});
    EXPECT_THAT(Lines("a {0}"), ElementsAre("a {0}", "b 5", "d 7"));
    // Index 1 needs a second value and only one is given, so formatting throws to the caller.
    EXPECT_THROW(script.log("e {1}", true, {1}), Error);
}

} // namespace
} // namespace tarsk::test
