/*
 * Boots a packed sample game before each test, taps the map as a finger would, and checks where
 * the figure and camera end up and what the scripts are told. SetUp swaps the Lua functions that
 * receive map messages for recorders that append to the table calls, and Calls joins that table
 * into the string the tests compare. The package is made once for the suite, while the game and
 * its scene start anew for each test. Further tests cover the pause box, the shield and animation
 * events.
 */
#include "client/presentation/map/RoleController.h"
#include "client/presentation/scene/ObjectAttacher.h"
#include "client/ui/MsgBox.h"
#include "client/ui/common/UIAnimationEvent.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scene.h"
#include "tests/client/ui/ScreenTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The sample's meadow walk, played by taps. Its camera shows ten world units from the bottom to the top of a 750 by
/// 1334 screen, so a pixel is 0.0075 units, and the lower third takes taps.
class Map : public ScreenTest {
protected:
    // A tap 200 pixels right of the middle column 375 therefore lands 200 * 0.0075 = 1.5 units
    // right of the camera.
    static constexpr float kUnitsPerPixel = 10.0f / 1334;

    static void SetUpTestSuite() {
        // Packing is done once and shared, so a test must not change the packed folder.
        packed_.emplace();
        Pack({SourceFolder() / "games/sample"}, packed_->Root());
    }
    static void TearDownTestSuite() { packed_.reset(); }

    void SetUp() override {
        Boot(packed_->Root() / "package");
        // The main panel has to be up first, as the script below creates the map's layer next to
        // it.
        ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("MainUIPanel"); }));
        // The recorders replace global functions, so the real handlers no longer run. Positions
        // are cut to two decimals, which lets tests compare whole strings.
        Scripts().DoString(R"(
            Screens.ui():CreateLayer(Screens.map, false)
            calls = {}
            function SetRoleStandPos(x) calls[#calls + 1] = string.format("stand %.2f", x) end
            function broadcastMsg(event, name, other) calls[#calls + 1] = event .. " " .. name .. " " .. other.name end
            function broadcastMsgTo(layer, name, param, source)
                calls[#calls + 1] = name .. " " .. param .. " " .. source.name .. " in " .. tostring(layer and layer.name)
            end)");
        // The map loads over several frames, and Walker answers null until its object exists.
        // WalkerX has no such check, so it is only for use after this wait.
        ASSERT_TRUE(StepUntil([&] { return Walker() != nullptr; }));
        Step();
    }

    static RoleController* Walker() {
        SceneObject* walker = Scene::Current().Find("SceneRoot/Meadow/Walker");
        return walker ? walker->GetComponent<RoleController>() : nullptr;
    }
    static float WalkerX() { return Walker()->GetTransform().Position().x; }
    static float CameraX() { return Scene::Current().Find("SceneRoot/camera")->GetTransform().Position().x; }
    std::string Calls() { return Lua("table.concat(calls, ', ')"); }

    /// A screen pixel from the lower left, taken as a finger would, and the time for the figure to act on it.
    void TapPixel(float x, float y) {
        Tap({x, y});
        // Short enough that a walk of 1.5 units is still going on when the caller looks at the
        // animation state.
        StepSeconds(0.3);
    }

    static inline std::optional<TempFolder> packed_;
};

TEST_F(Map, ATapOnThePathWalksTheFigureThereWithTheCameraBehindAndTellsTheScripts) {
    ASSERT_FLOAT_EQ(WalkerX(), 0);
    TapPixel(375 + 200, 200);
    const float target = 200 * kUnitsPerPixel;
    EXPECT_EQ(Calls(), fmt::format("stand {:.2f}", target));
    EXPECT_EQ(Walker()->animState, RoleController::EAnim::walk);
    StepSeconds(2);
    // The tolerance of 4 / 30, about 0.133 units, leaves room for one step past the target.
    EXPECT_NEAR(WalkerX(), target, 4.0f / 30) << "a step may pass the target, and ends where it got to";
    EXPECT_EQ(Walker()->animState, RoleController::EAnim::idle);
    EXPECT_NEAR(CameraX(), WalkerX(), 0.01f);
    EXPECT_EQ(Walker()->graphicsRoot->LocalRotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(Map, WalkingLeftTurnsTheFigureAndPutsItsShadowBehind) {
    TapPixel(375 - 200, 200);
    EXPECT_EQ(Walker()->animState, RoleController::EAnim::walk);
    EXPECT_THAT(ToEuler(Walker()->graphicsRoot->LocalRotation()), Near({0, 180, 0}, 0.01f));
    // A half turn about y flips local z, so the shadow's offset has to change sign to stay behind
    // the figure.
    EXPECT_LT(Walker()->shadow->LocalPosition().z, 0);
    EXPECT_FLOAT_EQ(Walker()->idle->LocalPosition().z, 10000) << "the idle look is put away";
}

TEST_F(Map, ATapBeyondTheRightBorderStopsTwiceTheRadiusShortOfIt) {
    Walker()->MoveTo(16);
    StepSeconds(5);
    // The walk to 16 may set off triggers on its way, so only "stand" is ruled out here, and the
    // table is emptied before the tap.
    EXPECT_THAT(Calls(), Not(HasSubstr("stand"))) << "a move by the scripts tells nobody";
    Scripts().DoString("calls = {}");
    EXPECT_NEAR(CameraX(), WalkerX(), 0.01f) << "within its range of 17.19";
    // 370 pixels right of the camera is 2.77 units, so from 16 the tap points at about 18.77, past
    // the border.
    TapPixel(745, 200);
    EXPECT_EQ(Calls(), "stand 17.00") << "the border at 18, less twice the radius of 0.5";
}

TEST_F(Map, TapsOnTheInterfaceAboveThePathOrTooNearAStandingFigureWalkNowhere) {
    struct Case {
        const char* what;
        Vector2 pixel;
    };
    // Each case breaks one condition: the first is low enough but covered by a button, the second
    // lies above the lower third, which ends near pixel 445, and the third is only 0.525 units
    // away.
    for (const Case& c : {Case{"the button bar, over the path", {740, 30}}, Case{"the sky", {575, 900}},
                          Case{"a tenth of the view away", {375 + 70, 200}}}) {
        TapPixel(c.pixel.x, c.pixel.y);
        EXPECT_EQ(Calls(), "") << c.what;
        // The extra wait would show a walk that starts late.
        StepSeconds(0.5);
        EXPECT_FLOAT_EQ(WalkerX(), 0) << c.what;
    }
    TapPixel(375 + 80, 200);
    EXPECT_EQ(Calls(), "stand 0.60") << "just past a tenth of the view's width, 0.5625";
}

TEST_F(Map, WalkingPastTheLanternByTapsTellsTheScriptsOfComingAndGoing) {
    // Each tap is measured from the camera, which follows the figure, so five taps of 2.77 units
    // lead to about 13.9.
    for (int i = 0; i < 5; ++i) {
        TapPixel(745, 200);
        StepSeconds(0.8);
    }
    EXPECT_GT(WalkerX(), 10);
    // The join puts a comma only between entries, so the one expected here proves that another
    // message followed the entering.
    EXPECT_THAT(Calls(), HasSubstr("OnEnterTrigger Lantern Walker, "));
    EXPECT_THAT(Calls(), HasSubstr("OnExitTrigger Lantern Walker"));
}

TEST_F(Map, APauseOpensItsBoxByAPackedAnimationWhoseEventReachesTheScripts) {
    TapAt(-90, -610);
    ASSERT_TRUE(StepUntil([&] { return Scene::Current().Find(ui->UIParent()->PathFromRoot() + "/MapPause"); }));
    EXPECT_EQ(Clock::Current().TimeScale(), 0) << "the game waits under the box";
    // The opening goes on while the time scale is 0, so its animation cannot depend on scaled
    // time.
    StepSeconds(0.2);
    EXPECT_EQ(Calls(), "") << "still opening";
    StepSeconds(0.3);
    EXPECT_EQ(Calls(), "OnAnimationEvent opened MapPause in MapPause") << "a frame after the clip's event";
    SceneObject* box = Scene::Current().Find(ui->UIParent()->PathFromRoot() + "/MapPause");
    EXPECT_EQ(box->Child("frame")->GetTransform().LocalScale(), Vector3(1));
    EXPECT_TRUE(box->Child("blackBg")->IsActiveSelf()) << "the clip's other event ended the opening";

    TapAt(0, -110);
    StepSeconds(0.5);
    EXPECT_EQ(Clock::Current().TimeScale(), 1) << "the box ended with its close animation";
    EXPECT_EQ(Scene::Current().Find(ui->UIParent()->PathFromRoot() + "/MapPause"), nullptr);
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

TEST_F(Map, AShieldBlocksTheInterfaceWhileItIsEnabledAndUnblocksItAsItGoes) {
    // Despite its name, IsControlEnable answers true while the interface is blocked.
    ASSERT_FALSE(ui->IsControlEnable());
    auto& shield = engine::SceneObject::Create("shield").AddComponent<Shield>();
    EXPECT_TRUE(ui->IsControlEnable()) << "blocked";
    shield.SetEnabled(false);
    EXPECT_FALSE(ui->IsControlEnable());
    // The shield is enabled again so that its destruction, not SetEnabled, has to lift the block.
    shield.SetEnabled(true);
    shield.Owner().Destroy();
    Step();
    EXPECT_FALSE(ui->IsControlEnable());
}

TEST_F(Map, AnAnimationEventTellsTheLayerThatHoldsItsObjectOrElseTheRootLayer) {
    SceneObject& bar = *ui->GetLayer(ui->LayerCount() - 1)->Child("bar");
    auto& bridge = bar.AddComponent<UIAnimationEvent>();
    bar.SendMessage("OnAnimationEvent", "hello");
    // The message is held until the next step, so nothing has reached the scripts yet.
    EXPECT_EQ(Calls(), "");
    Step();
    EXPECT_EQ(Calls(), "OnAnimationEvent hello bar in MapPanel");

    Scripts().DoString("calls = {}");
    bridge.callback = "OnCheer";
    // An object that is no layer makes the bridge fall back to the root layer, although the bar
    // itself still sits in MapPanel.
    bridge.panel = &SceneObject::Create("Elsewhere");
    bar.SendMessage("OnAnimationEvent", "again");
    Step();
    EXPECT_EQ(Calls(), "OnCheer again bar in MainUIPanel") << "a panel that is no layer";
}

TEST_F(Map, ATriggerWithoutAMapSceneTellsNobody) {
    Scene::Current().Find("SceneRoot")->Destroy();
    Step();
    auto& gate = Make(R"({"components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "TriggerNotifier"}]})");
    auto& walker = Make(R"({"position": [5, 0, 0], "components": [{"type": "CharacterController"}]})");
    walker.GetComponent<engine::CharacterController>()->Move({-5, 0, 0});
    EXPECT_EQ(Calls(), "");
    // Proves that the move from 5 to 0 really ended inside the gate, so the silence is not due to
    // a miss.
    ASSERT_TRUE(walker.GetComponent<engine::CharacterController>()->IsInside(*gate.GetComponent<engine::Collider>()));
}

} // namespace
} // namespace tarsk::test
