/*
 * Tests the map screens' components, which set scale, position, depth and transparency from where
 * things stand or from the device's tilt. Each test builds its objects from JSON under one panel,
 * steps a known number of frames and compares the result with a formula's value. Several expected
 * numbers depend on the frame count, so an added Step changes them.
 */
#include "client/bindings/Bindings.h"
#include "client/ui/map/MapTargetController.h"
#include "client/ui/map/UIMapContent.h"
#include "client/ui/map/UIMoveScene.h"
#include "client/ui/map/UIScaleOnCenterChild.h"
#include "engine/input/Input.h"
#include "engine/toolkit/SpriteWidget.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

class MapStrip : public ToolkitTest {
protected:
    void SetUp() override {
        RegisterBindings();
        ToolkitTest::SetUp();
        panel = &AddPanel().Owner();
    }

    // The extra fields are pasted straight after the component's type, so a non-empty text has to
    // begin with a comma.
    SceneObject& Item(float x, std::string_view fields = "") {
        return Make(fmt::format(R"({{"name": "item", "position": [{}, 0], "components": [
            {{"type": "Widget", "width": 201, "height": 50}}, {{"type": "UIMapContent"{}}}]}})",
                                x, fields),
                    &panel->GetTransform());
    }

    SceneObject* panel = nullptr;
};

TEST_F(MapStrip, ItemsGrowTowardTheMiddleOfTheirPanel) {
    // The factor falls evenly from 1 in the middle to 0.3 at 375 on either side: 1 - 0.7 * 187.5 /
    // 375 = 0.65. Beyond that it stays at 0.3, as the item at 600 shows.
    for (const auto& [x, factor] :
         {std::pair{0.f, 1.f}, {187.5f, 0.65f}, {-187.5f, 0.65f}, {375.f, 0.3f}, {600.f, 0.3f}}) {
        SceneObject& item = Item(x);
        // Set before the first frame to show that the factor multiplies the item's own scale and
        // does not replace it: at 187.5 the result is 2 * 0.65 = 1.3.
        item.GetTransform().SetLocalScale(Vector3(2));
        Step();
        EXPECT_NEAR(item.GetTransform().LocalScale().x, 2 * factor, 1e-4f) << x;
        item.DestroyNow();
    }
}

TEST_F(MapStrip, AnItemKeepsItsGapToTheItemInFrontAtEverySize) {
    SceneObject& first = Item(0);
    first.SetName("first");
    SceneObject& second = Item(0, R"(, "front": "#")");
    // Replaces the reference from the JSON before any frame has run, so the layout only sees the
    // first item in front.
    second.GetComponent<UIMapContent>()->front = &first.GetTransform();
    // Size depends on position and position on size, so several frames are given for the two to
    // agree.
    Step(3);
    const float scale = second.GetTransform().LocalScale().x;
    EXPECT_LT(scale, 1) << "it lies off the middle";
    // Half of 201 is 100 in whole units: the front's half, the gap, and its own half at its own size.
    EXPECT_NEAR(second.GetTransform().LocalPosition().x, 100 + 10 + 100 * scale, 0.01f);
}

TEST_F(MapStrip, CentringRaisesTheChosenItemAndASharedStripThatWentIsFoundAgain) {
    // Both sprites start at the same depth of 7, so the 0 and 100 found later can only come from
    // the centring. The return type is spelled out because a lambda would otherwise return the
    // object by value.
    const auto strip = [&](std::string_view name) -> SceneObject& {
        return Make(fmt::format(R"({{"name": "{}", "components": [{{"type": "ScrollView"}}], "children": [
            {{"name": "a", "components": [{{"type": "SpriteWidget", "depth": 7}}, {{"type": "UIMapContent"}}]}},
            {{"name": "b", "components": [{{"type": "SpriteWidget", "depth": 7}}, {{"type": "UIMapContent"}}]}}]}})",
                                name),
                    &panel->GetTransform());
    };
    SceneObject& first = strip("first");
    Step();
    const auto depth = [](SceneObject& item) { return item.GetComponent<toolkit::SpriteWidget>()->Depth(); };
    // Called on one item for the benefit of another: the sibling named is raised to 100 and the
    // caller itself drops to 0.
    first.Child("a")->GetComponent<UIMapContent>()->CenterOn(first.Child("b"));
    EXPECT_EQ(depth(*first.Child("a")), 0);
    EXPECT_EQ(depth(*first.Child("b")), 100);

    // The strip used so far is destroyed before the second is made, so a reference kept from the
    // first centring would now be stale.
    first.DestroyNow();
    SceneObject& second = strip("second");
    Step();
    second.Child("a")->GetComponent<UIMapContent>()->CenterOn(second.Child("a"));
    EXPECT_EQ(depth(*second.Child("a")), 100);
    EXPECT_EQ(depth(*second.Child("b")), 0) << "the strip that is left serves as the shared one";
}

TEST_F(MapStrip, AMarkerPulsesOverTwoHundredAndOneFrames) {
    SceneObject& marker =
        Make(R"({"components": [{"type": "Widget"}, {"type": "MapTargetController"}]})", &panel->GetTransform());
    // The scale grows by 0.007 a frame, so after 150 frames it is 1.05.
    Step(150);
    EXPECT_NEAR(marker.GetComponent<toolkit::Widget>()->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(marker.GetTransform().LocalScale().x, 1.05f, 1e-4f);
    Step(51);
    // 150 and 51 make 201 frames, yet the scale is 200 * 0.007 = 1.4, as one frame of the cycle
    // adds nothing. The next frame begins the cycle again at a single step of 0.007.
    EXPECT_NEAR(marker.GetTransform().LocalScale().x, 1.4f, 1e-4f) << "at rest for one frame";
    Step(1);
    EXPECT_NEAR(marker.GetTransform().LocalScale().x, 0.007f, 1e-4f);
}

TEST_F(MapStrip, ChildrenScaleByTheirDistanceFromTheCentreMark) {
    SceneObject& made = Make(R"({"name": "strip", "children": [{"name": "mark"}, {"name": "list",
            "components": [{"type": "UIScaleOnCenterChild", "uiPanel": "#", "center": "#mark"}],
            "children": [{"name": "at", "position": [0, 20]}, {"name": "a", "position": [75, 0]},
                         {"name": "b", "position": [-150, 0]}, {"name": "c", "position": [400, 0]}]}]})",
                             &panel->GetTransform());
    const SceneObject& list = *made.Child("list");
    Step();
    // The scale is 2 at the mark and loses 1 over 150 units, never going below 1: 75 away gives
    // 1.5, while 150 and 400 both give 1. Only the horizontal distance counts, so the child 20
    // above the mark still has the full 2.
    EXPECT_FLOAT_EQ(list.Child("at")->GetTransform().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(list.Child("a")->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(list.Child("b")->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(list.Child("c")->GetTransform().LocalScale().x, 1);
}

TEST_F(MapStrip, LayersDriftWithTheTiltWithinItsLimitsAndSlideOnLongDrags) {
    SceneObject& scene = Make(R"({"components": [{"type": "UIMoveScene", "layers": ["#near", "#far"],
            "layerRates": [1, 0.5], "leftMax": 0.5, "rightMax": 0.5, "tweenleft": 40, "tweenright": 40,
            "tweentime": 0.5}], "children": [
            {"name": "near", "components": [{"type": "TweenPosition", "duration": 0.1, "enabled": false}]},
            {"name": "far", "position": [0, 30],
             "components": [{"type": "TweenPosition", "duration": 0.1, "enabled": false}]}]})",
                              &panel->GetTransform());
    auto& move = *scene.GetComponent<UIMoveScene>();
    // A tilt of 0.8 is beyond the limit and counts as 0.5. The near layer, with a rate of 1, moves
    // 50 against the tilt, and the far one, with a rate of 0.5, moves half of that.
    Input::Current().acceleration = {0.8f, -1, 0};
    StepSeconds(1);
    EXPECT_NEAR(scene.Child("near")->GetTransform().LocalPosition().x, -50, 0.01f) << "held at the right limit";
    EXPECT_NEAR(scene.Child("far")->GetTransform().LocalPosition().x, -25, 0.01f);

    // 15 is too short to count as a slide and 25 is enough, so the threshold lies between them.
    move.OnDrag({15, 0});
    StepSeconds(1);
    EXPECT_EQ(move.Location(), UIMoveScene::location::mid) << "a short drag moves nothing";
    move.OnDrag({25, 0});
    EXPECT_EQ(move.Location(), UIMoveScene::location::right);
    // Levelled right after the slide starts, so that the places checked below come from the slide
    // alone.
    Input::Current().acceleration = {0, -1, 0};
    StepSeconds(0.3);
    EXPECT_NEAR(scene.Child("near")->GetTransform().LocalPosition().x, 40, 0.01f) << "the tilt rests after a slide";
    StepSeconds(1);
    EXPECT_NEAR(scene.Child("near")->GetTransform().LocalPosition().x, 40, 0.01f) << "level, at the right set";
    // The slide is scaled by the layer's rate as the tilt is: 40 * 0.5 = 20.
    EXPECT_NEAR(scene.Child("far")->GetTransform().LocalPosition().x, 20, 0.01f);
}

} // namespace
} // namespace tarsk::test
