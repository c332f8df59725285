/*
 * Tests what the UI shows above the layers: queued message boxes, floating tips, the panel that
 * blocks the player with its tap escape, and two diagnostic loggers. Boxes load asynchronously, so
 * Ask() stores a handle for each as it arrives and its result callback appends a line to
 * `results`. Most tests wait for the handles, act on a box or tip, step through the animation time
 * and then compare the results and the manager's counts.
 */
#include "client/core/diagnostics/ProfilerUtils.h"
#include "client/core/diagnostics/StuckChecker.h"
#include "client/core/diagnostics/TestBlocker.h"
#include "client/ui/MsgBox.h"
#include "client/ui/MsgTip.h"
#include "client/ui/MsgTips.h"
#include "engine/base/Text.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Widget.h"
#include "tests/client/ui/ScreenTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

constexpr std::string_view kOkCancel = "Prefabs/CommonPrefabs/MsgBox_Ok_Cancel.prefab";

/// The base game's message root and message boxes, over the recording layers of tests/client/ui/layers.
class Messages : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        packed_.emplace();
        Pack({SourceFolder() / "tests/client/ui/layers"}, packed_->Root());
    }
    static void TearDownTestSuite() { packed_.reset(); }
    void SetUp() override { Boot(packed_->Root() / "package"); }

    /// A box whose results go to `results` under its number.
    void Ask(int number, bool okStay = false) {
        // This callback runs once the template has loaded, not inside Ask(). Tests must wait until
        // `boxes` has grown before they touch a box.
        ui->CreateMsgBox(std::string(kOkCancel), 1000, [this, number, okStay](SceneObject* box) {
            boxes.emplace_back(box);
            MsgBox& msgBox = *box->GetComponent<MsgBox>();
            msgBox.SetTitle(fmt::format("Box {}", number));
            msgBox.SetOkStay(okStay);
            msgBox.Init("Go on?", [this, number](int result) {
                // Boxes are numbered from 1 and the vector from 0, so boxes[number] is the box
                // after this one: box 1 looks at boxes[1], which is box 2. A waiting box is parked
                // at z 10000, so z 0 means that it is already on show.
                SceneObject* next = boxes.size() > static_cast<std::size_t>(number) ? boxes[number].Get() : nullptr;
                results.push_back(
                    fmt::format("{}:{}{}", number, result,
                                next && next->GetTransform().LocalPosition().z == 0 ? " next shown" : ""));
            });
        });
    }
    // The index starts at 0, and the box must still exist. A closed box leaves an empty handle
    // behind in `boxes`.
    MsgBox& Box(int index) { return *boxes[static_cast<std::size_t>(index)]->GetComponent<MsgBox>(); }

    MsgTips& Tips() { return *ui->MsgRoot()->Owner().Child("MsgPanel")->GetComponent<MsgTips>(); }
    std::vector<MsgTip*> ShownTips() {
        std::vector<MsgTip*> shown;
        for (MsgTip* tip : ui->MsgRoot()->Owner().Child("MsgPanel")->GetComponentsInChildren<MsgTip>()) {
            shown.push_back(tip);
        }
        return shown;
    }

    // A handle turns false when its object is destroyed, which is how the tests see that a box has
    // gone.
    std::vector<Handle<SceneObject>> boxes;
    std::vector<std::string> results;
    static inline std::optional<TempFolder> packed_;
};

TEST_F(Messages, BoxesQueueAndTheNextOpensBeforeTheFirstReportsItsResult) {
    Ask(1);
    Ask(2);
    ASSERT_TRUE(StepUntil([&] { return boxes.size() == 2; }));
    EXPECT_EQ(boxes[0]->GetTransform().LocalPosition(), Vector3(0));
    EXPECT_EQ(boxes[1]->GetTransform().LocalPosition(), Vector3(0, 0, 10000)) << "parked out of view";
    EXPECT_EQ(Box(0).Owner().Child("frame/lblTitle")->GetComponent<toolkit::Label>()->Text(), "Box 1");
    EXPECT_EQ(Box(0).Owner().Child("frame/lblContent")->GetComponent<toolkit::Label>()->Text(), "Go on?");
    StepSeconds(0.5);
    EXPECT_TRUE(Box(0).blackBg->IsActiveSelf()) << "the background shows once the box has opened";
    EXPECT_FALSE(Box(1).blackBg->IsActiveSelf());

    // OK through the box's own button, as a player taps it.
    TapAt(135, -140);
    StepSeconds(0.5);
    // Reads as box 1, result 1 for OK, with box 2 already moved into view when the callback ran.
    EXPECT_THAT(results, ElementsAre("1:1 next shown"));
    EXPECT_FALSE(boxes[0]);
    EXPECT_EQ(boxes[1]->GetTransform().LocalPosition(), Vector3(0));

    // The back key counts as cancel, result 0. No box follows the second one, so its line has no
    // suffix.
    Press(Key::Back);
    StepSeconds(0.5);
    EXPECT_THAT(results, ElementsAre("1:1 next shown", "2:0"));
    EXPECT_EQ(ui->MsgBoxCount(), 0);
    EXPECT_FALSE(ui->IsControlEnable());
}

TEST_F(Messages, ABoxThatStaysOnOkReportsEachOkAndClosesOnCancel) {
    Ask(1, true);
    ASSERT_TRUE(StepUntil([&] { return boxes.size() == 1; }));
    StepSeconds(0.5);
    // With okStay set, OK reports 1 without closing, so the box can be pressed again at once.
    Box(0).OnOk();
    Box(0).OnOk();
    EXPECT_THAT(results, ElementsAre("1:1", "1:1"));
    Box(0).OnCancel();
    Box(0).OnCancel();
    StepSeconds(0.5);
    EXPECT_THAT(results, ElementsAre("1:1", "1:1", "1:0")) << "a box ends once";
    EXPECT_EQ(ui->MsgBoxCount(), 0);
}

TEST_F(Messages, RemovingEveryBoxReportsNothingAndLetsTheQuitBeAskedAgain) {
    for (int i = 1; i <= 3; ++i) Ask(i);
    ASSERT_TRUE(StepUntil([&] { return boxes.size() == 3; }));
    // Set beforehand so that the check below can see the removal clear it.
    ioo::gameManager()->SetPressedQuit(true);
    ui->DestroyAllMsgBox();
    Step();
    EXPECT_EQ(ui->MsgBoxCount(), 0);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_FALSE(ioo::gameManager()->PressedQuit());
    for (const Handle<SceneObject>& box : boxes) EXPECT_FALSE(box);
}

TEST_F(Messages, TheBackKeyCancelsTheBoxAndLeavesTheLayers) {
    ui->CreateLayer("Prefabs/Test/A.prefab", false, {});
    ui->CreateLayer("Prefabs/Test/B.prefab", true, {});
    // Both layers were requested without waiting in between, so the test waits for the count to
    // reach two.
    ASSERT_TRUE(StepUntil([&] { return ui->LayerCount() == 2; }));
    Ask(1);
    ASSERT_TRUE(StepUntil([&] { return boxes.size() == 1; }));
    // With no box open, this key would close popup B. Two layers left at the end show that the box
    // took the key for itself.
    Press(Key::Back);
    StepSeconds(0.5);
    EXPECT_THAT(results, ElementsAre("1:0"));
    EXPECT_EQ(ui->LayerCount(), 2);
}

TEST_F(Messages, AMissingBoxTemplateUnblocksAndAnswersNothing) {
    bool answered = false;
    ui->CreateMsgBox("Prefabs/CommonPrefabs/Nowhere.prefab", 1000, [&](SceneObject*) { answered = true; });
    Step(3);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(ui->IsControlEnable());
    // The same failure is reported twice: as an error about the bundle, and as a warning about the
    // prefab.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("AssetBundle not exists")));
    EXPECT_THAT(Logged(),
                Contains(HasSubstr("warning Prefab i6/Prefabs/CommonPrefabs/Nowhere.prefab could not found!")));
}

TEST_F(Messages, TipsWaitForTheNewestToMoveAndEndStackedByTheirBackgrounds) {
    ui->PopMsg("first", 0, nullptr);
    ui->PopMsg("second", 0, nullptr);
    ui->PopMsg("third", 0, nullptr);
    // Tips enter one at a time. The first is moving, and the other two wait for it.
    EXPECT_EQ(Tips().ActiveCount(), 1);
    EXPECT_EQ(Tips().WaitingCount(), 2);
    StepSeconds(1.2);
    const std::vector<MsgTip*> tips = ShownTips();
    ASSERT_EQ(tips.size(), 3u);
    std::map<std::string, float> heights;
    for (MsgTip* tip : tips) {
        const std::string text = tip->Owner().Child("style0/lblMsg")->GetComponent<toolkit::Label>()->Text();
        // Heights are measured in units of the tip's own background, so the check holds for any
        // size. Each newcomer pushes the older tips up by one: the first ends at 3, the second at
        // 2, the third at 1.
        heights[text] = tip->GetTransform().LocalPosition().y / static_cast<float>(tip->sprBg->Height());
    }
    // The map sorts by text, and "first", "second", "third" happen to be in alphabetical order as
    // well.
    EXPECT_THAT(heights, ElementsAre(Pair("first", FloatNear(3, 0.01)), Pair("second", FloatNear(2, 0.01)),
                                     Pair("third", FloatNear(1, 0.01))));

    // Each fades two seconds after it popped; the panel goes with the last.
    StepSeconds(2);
    // All three tips had popped by 1.2 seconds, so at 3.2 seconds even the newest is past its two.
    EXPECT_FALSE(ui->MsgRoot()->Owner().Child("MsgPanel")->IsActiveSelf());
    ui->PopMsg("again", 0, nullptr);
    EXPECT_TRUE(ui->MsgRoot()->Owner().Child("MsgPanel")->IsActiveSelf());
}

TEST_F(Messages, ATipsBackgroundIsItsTextWidthAndAMarginButNeverNarrowerThanTheLeast) {
    ui->PopMsg("ok", 1, nullptr);
    Step();
    MsgTip& tip = *ShownTips().front();
    // The least width applies here, as "ok" with its margin is far narrower.
    EXPECT_EQ(tip.sprBg->Width(), 466);
    EXPECT_TRUE(tip.Owner().Child("style1")->IsActiveSelf());
    EXPECT_FALSE(tip.Owner().Child("style0")->IsActiveSelf());
    StepSeconds(3);

    const std::string longText = "A tip whose text is much wider than the least width of its background";
    ui->PopMsg(longText, 1, nullptr);
    Step();
    // `tip` is the reference taken for the first message. The test relies on the finished tip
    // being used again for the second, not destroyed.
    const auto* label = tip.Owner().Child("style1/lblMsg")->GetComponent<toolkit::Label>();
    // The text width is rounded up before the margin of 84 is added: 500.2 gives 501 + 84 = 585. A
    // text of up to 382 stays at the least width, since 382 + 84 = 466.
    EXPECT_EQ(tip.sprBg->Width(), static_cast<int>(std::ceil(label->PrintedSize().x)) + 84);
    EXPECT_GT(tip.sprBg->Width(), 466);
}

TEST_F(Messages, AStyleThatTheTemplateLacksWarnsAndShowsTheFirst) {
    ui->PopMsg("odd", 7, nullptr);
    Step();
    EXPECT_TRUE(ShownTips().front()->Owner().Child("style0")->IsActiveSelf());
    EXPECT_THAT(Logged(), Contains(HasSubstr("warning MsgTip: there is no tip style 7")));
}

TEST_F(Messages, WaitingTipsStillShowWhenTheTipTheyWaitedForIsGone) {
    ui->PopMsg("a", 0, nullptr);
    ui->PopMsg("b", 0, nullptr);
    StepSeconds(0.4);
    // By now "b" has popped and is still moving, which is what makes "c" wait.
    ASSERT_EQ(Tips().ActiveCount(), 2);
    ui->PopMsg("c", 0, nullptr);
    // The newest goes in the middle of its move, so nothing would finish the move that "c" waits for.
    ShownTips().back()->Owner().DestroyNow();
    ui->PopMsg("d", 0, nullptr);
    StepSeconds(1);
    std::vector<std::string> texts;
    for (MsgTip* tip : ShownTips()) {
        texts.push_back(tip->Owner().Child("style0/lblMsg")->GetComponent<toolkit::Label>()->Text());
    }
    // "a" popped less than two seconds ago and may still be showing, so the check allows for more
    // tips than these two.
    EXPECT_THAT(texts, IsSupersetOf({"c", "d"}));
    EXPECT_EQ(Tips().WaitingCount(), 0);
}

// Starts each test with the blocking panel shown. A release takes both enough taps and enough time
// since the panel appeared, and the tests vary the order in which the two are met.
class StuckTaps : public Messages {
protected:
    void SetUp() override {
        Messages::SetUp();
        ui->ManualDisableControl();
        panel = ui->MsgRoot()->Owner().Child("ManualDisablePanel");
        Step();
    }
    void Taps(int count) {
        for (int i = 0; i < count; ++i) TapAt(300, 600);
    }
    SceneObject* panel = nullptr;
};

TEST_F(StuckTaps, TheFifthTapFiveSecondsAfterThePanelShowedReleasesThePlayer) {
    Taps(4);
    // Time alone is not enough: six seconds have passed, but only four taps were made.
    StepSeconds(6);
    EXPECT_TRUE(panel->IsActiveSelf());
    Taps(1);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_THAT(Logged(), Contains(HasSubstr("warning StuckChecker Object:ManualDisablePanel, Handle:Disable")));
}

TEST_F(StuckTaps, QuickTapsCountButReleaseOnlyOnceTheTimeHasPassed) {
    // The count is reached too early here. The taps are kept, yet nothing happens until another
    // tap arrives after the five seconds.
    Taps(5);
    EXPECT_TRUE(panel->IsActiveSelf());
    StepSeconds(5);
    Taps(1);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(StuckTaps, TapsWhileTheCheckerIsOffDoNotCountAndShowingThePanelAgainStartsAfresh) {
    ui->EnableManualDisableLayerStuck(false);
    StepSeconds(6);
    Taps(5);
    EXPECT_TRUE(panel->IsActiveSelf());
    ui->EnableManualDisableLayerStuck(true);
    // Had the earlier taps and seconds counted, the first of these four would have released the
    // panel. Five new taps are needed instead.
    Taps(4);
    StepSeconds(6);
    EXPECT_TRUE(panel->IsActiveSelf());
    Taps(1);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(StuckTaps, EndingTheGuideCallsTheScriptsUntilThePanelGoes) {
    panel->GetComponent<StuckChecker>()->stuckHandle = StuckChecker::StuckHandle::EndGuide;
    Scripts().DoString("GuideSystem = { ended = 0 } function GuideSystem.ForceEndGuide() GuideSystem.ended = "
                       "GuideSystem.ended + 1 end");
    StepSeconds(5);
    Taps(6);
    // Of six taps, the fifth and the sixth each call the script. The stub does not hide the panel,
    // so it stays and goes on reacting.
    EXPECT_EQ(Lua("GuideSystem.ended"), "2");
    EXPECT_TRUE(panel->IsActiveSelf());
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

TEST_F(StuckTaps, TheBlockerFinderLogsWhatAHeldFingerHitsAtMostOnceASecond) {
    SceneObject::Create("finder").AddComponent<TestBlocker>();
    Step();
    const auto reports = [&] {
        // Counts over the whole log on every call, so the figures below are totals and not
        // increases.
        return std::ranges::count_if(
            Logged(), [](const std::string& line) { return line.ends_with(" log UI Root/Msg/ManualDisablePanel"); });
    };
    StepSeconds(1);
    EXPECT_EQ(reports(), 0) << "nothing while the screen is not held";
    Finger(Touch::Phase::Began, Design(0, 0));
    StepSeconds(1.5);
    // One report comes when the finger goes down and one a second later; 1.5 seconds leave no room
    // for a third.
    EXPECT_EQ(reports(), 2);
    Finger(Touch::Phase::Ended, Design(0, 0));
    EXPECT_TRUE(ioo::gameManager()->ForceLog());
}

TEST_F(Messages, TheMemoryFiguresGoToTheLog) {
    ProfilerUtils::LogMemory(true);
    // The whole report is a single log entry of seven lines, so the last entry holds all of it.
    // Its last line ends in a figure with two decimals, such as ": 12.34".
    const std::string& text = Logged().back();
    EXPECT_THAT(text, HasSubstr("--------- LogMemory ---------\n"));
    EXPECT_THAT(Split(text, '\n'), SizeIs(7));
    EXPECT_THAT(Split(text, '\n').back(), ContainsRegex(R"(: [0-9]+\.[0-9][0-9]$)"));
}

} // namespace
} // namespace tarsk::test
