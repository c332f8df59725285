/*
 * Builds small widgets from JSON on a test panel, moves fingers or time, and checks what the
 * game's own components did to them. Dragged items are made by one helper and driven by touches
 * through an event camera, while the tween tests only step the clock. Tweens that a component is
 * meant to start are declared disabled, so finding one enabled proves that the component started
 * it.
 */
#include "client/bindings/Bindings.h"
#include "client/ui/common/DragDropItemEx.h"
#include "client/ui/controls/TweenRadial.h"
#include "engine/toolkit/Toggle.h"
#include "engine/toolkit/Tweens.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The screen is 200 pixels wide and shows 200 design pixels, so a finger's pixel is a design pixel.
class Items : public ToolkitTest {
protected:
    void SetUp() override {
        RegisterBindings();
        ToolkitTest::SetUp();
        // The drag tests send touches, so the scene's camera needs the component that handles
        // them.
        root->Child("Camera")->AddComponent<toolkit::EventCamera>();
        panel = &AddPanel().Owner();
    }

    // Makes a draggable square of 20 with a collider of the same size, centred at design x. Screen
    // x is 100 more than design x, so an item at -60 is grabbed at 40. The doubled braces are
    // fmt's escapes for the JSON's own.
    SceneObject& Carried(std::string_view type, float x) {
        return Make(fmt::format(R"({{"position": [{}, 0], "components": [
            {{"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "green", "width": 20, "height": 20}},
            {{"type": "BoxCollider", "size": [20, 20, 1]}}, {{"type": "{}"}}]}})",
                                x, type),
                    &panel->GetTransform());
    }

    SceneObject* panel = nullptr;
};

TEST_F(Items, TheToolsButtonFollowsTheFingerAndSnapsToTheSideItIsOn) {
    // Each pair is the drop position and the x it must snap to. The middle itself counts as left:
    // a drop at 0 goes to -325 just as one at -10 does.
    for (const auto& [to, side] : {std::pair{-10.f, -325.f}, {0.f, -325.f}, {40.f, 325.f}}) {
        SceneObject& item = Carried("GMToolsDragDropItem", -60);
        // The finger stays down after this drag, since lifting it would snap the item before its
        // followed position could be read.
        Drag({40, 100}, {100 + to, 100}, 8, false);
        EXPECT_NEAR(item.GetTransform().LocalPosition().x, to, 0.5f) << "it follows the finger";
        Finger(Touch::Phase::Ended, {100 + to, 100});
        EXPECT_FLOAT_EQ(item.GetTransform().LocalPosition().x, side) << to;
        // Removed at once, so the next round's item is alone at the starting place.
        item.DestroyNow();
    }
}

TEST_F(Items, ACarriedItemTellsWhenItsDragEnds) {
    SceneObject& item = Carried("DragDropItemEx", 0);
    std::vector<std::pair<SceneObject*, int>> heard;
    item.GetComponent<DragDropItemEx>()->onDropEnd = [&](SceneObject* object, int index) {
        heard.emplace_back(object, index);
    };
    Tap({100, 100});
    EXPECT_THAT(heard, IsEmpty()) << "a tap carries nothing";
    Drag({100, 100}, {160, 130});
    // Exactly one call for the whole drag, with the item itself and index 0.
    EXPECT_THAT(heard, ElementsAre(std::pair{&item, 0}));
    EXPECT_THAT(Logged(), Contains(HasSubstr("OnDragDropEnd")));
}

TEST_F(Items, AnEntrancePlaysTheTweensBelowItButTheFirst) {
    SceneObject& made = Make(R"({"components": [{"type": "TweenAlpha", "enabled": false}, {"type": "UIAchvAnim"}],
        "children": [{"name": "a", "components": [{"type": "TweenScale", "enabled": false}]},
                     {"name": "b", "active": false, "components": [{"type": "TweenPosition", "enabled": false}]}]})",
                             &panel->GetTransform());
    // UIAchvAnim leaves out the first tween it finds, and the search begins at its own object, so
    // the alpha tween stays off.
    EXPECT_FALSE(made.GetComponent<toolkit::TweenAlpha>()->IsEnabled()) << "its own is the first";
    EXPECT_TRUE(made.Child("a")->GetComponent<toolkit::TweenScale>()->IsEnabled());
    EXPECT_TRUE(made.Child("b")->GetComponent<toolkit::TweenPosition>()->IsEnabled()) << "inactive ones too";
}

TEST_F(Items, ARadialFillWaitsThenFillsInEachTimeItIsEnabled) {
    SceneObject& made = Make(R"({"components": [{"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "green",
        "spriteType": "Filled", "fillDirection": "Radial360"}, {"type": "TweenRadial", "Delay": 0.5, "Duration": 1}]})",
                             &panel->GetTransform());
    auto& fill = *made.GetComponent<toolkit::BasicSprite>();
    // The fill is nothing during the delay of 0.5, then grows over a duration of 1. At 0.4 it is
    // still 0, at 1.0 it is (1.0 - 0.5) / 1 = 0.5, and at 2.0 it has long been full.
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0);
    StepSeconds(0.6);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.1f) << "half filled, give or take the frames of the wait";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
    made.SetActive(false);
    made.SetActive(true);
    // No frame is stepped after switching the object on, so the reset has to happen in the
    // enabling itself.
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0) << "again from nothing";
}

TEST_F(Items, AFoldOutSectionPlaysItsGroupWithItsToggleAndShowsItsListOnceUnfolded) {
    // The scale tween in group 3 is the folding motion, from a height of 0 to 1. The alpha tween
    // in group 4 is there to show that other groups are left alone.
    SceneObject& made = Make(R"({"components": [{"type": "Toggle"},
        {"type": "TweenScale", "tweenGroup": 3, "duration": 0.2, "from": [1, 0, 1], "to": [1, 1, 1], "enabled": false},
        {"type": "TweenAlpha", "tweenGroup": 4, "enabled": false},
        {"type": "UIToggleFolder", "tweenGroup": 3, "ScrollViewGo": "#list"}],
        "children": [{"name": "list", "active": false}]})",
                             &panel->GetTransform());
    auto& toggle = *made.GetComponent<toolkit::Toggle>();
    Step();
    toggle.SetValue(true);
    Step();
    // One frame is far less than the tween's 0.2 seconds, so the section is still unfolding and
    // its list must wait.
    EXPECT_FALSE(made.Child("list")->IsActiveSelf()) << "shown once unfolded";
    EXPECT_FALSE(made.GetComponent<toolkit::TweenAlpha>()->IsEnabled()) << "another group";
    StepSeconds(0.4);
    EXPECT_TRUE(made.Child("list")->IsActiveSelf());
    EXPECT_FLOAT_EQ(made.GetTransform().LocalScale().y, 1);
    toggle.SetValue(false);
    // The order is reversed when folding: the list goes at once, before any frame, and the scale
    // then runs back to 0.
    EXPECT_FALSE(made.Child("list")->IsActiveSelf()) << "hidden as it folds";
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(made.GetTransform().LocalScale().y, 0);
}

} // namespace
} // namespace tarsk::test
