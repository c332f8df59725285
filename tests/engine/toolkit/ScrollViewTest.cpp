/*
 * Drives a scroll view with simulated fingers on a small screen and checks both its numbers and
 * the pixels it draws. The fixture builds one clipped panel that is at once the view and the
 * parent of the items, so scrolling moves the panel's transform and shifts its clip offset by the
 * opposite amount. The tests drag or place the content, step frames while motion and springs play
 * out, then compare the panel's position with sums worked out from the item layout.
 */
#include "engine/physics/BoxCollider.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using namespace toolkit;

/// A view 100 tall in the middle of the screen, over five items 40 tall, 50 apart, the first at the top: the content
/// runs from 50 down to -190.
class Scrolling : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The base fixture makes its camera without an EventCamera, so it is added here for the
        // touches these tests send.
        root->Child("Camera")->AddComponent<EventCamera>();
        panel = &AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 100, 100], "clipSoftness": [0, 0])");
        view = &panel->Owner().AddComponent<ScrollView>();
        view->movement = ScrollView::Movement::Vertical;
        const std::array<std::string_view, 5> colors{"red", "green", "blue", "yellow", "red"};
        for (int i = 0; i < 5; ++i) {
            // The centres fall at 30, -20, -70, -120 and -170; with 20 on either side of the last
            // one, the content ends at -190.
            SpriteWidget& item = AddSprite(panel->Owner(), colors[static_cast<std::size_t>(i)], {0, 30.f - 50.f * i});
            item.Owner().AddComponent<BoxCollider>().size = {40, 40, 1};
            item.Owner().AddComponent<DragScrollView>();
        }
        Step();
    }

    static Vector2 Screen(float x, float y) { return {100 + x, 100 + y}; }
    float Scrolled() const { return panel->GetTransform().LocalPosition().y; }

    Panel* panel = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(Scrolling, DraggingMovesTheContentUnderAViewThatStaysPut) {
    EXPECT_THAT(At(0, 30), Looks(kRed));
    EXPECT_THAT(At(0, -45), Looks(kBackground)) << "the third item lies below the view";

    Drag(Screen(0, -20), Screen(0, 80), 10, false);
    // The finger rose 100 and is still down. The third item goes from -70 to 30, and the clip
    // offset takes the same 100 back so that the window stays in place.
    EXPECT_NEAR(Scrolled(), 100, 0.5f);
    EXPECT_NEAR(panel->clipOffset.y, -100, 0.5f);
    EXPECT_THAT(At(0, 30), Looks(kBlue)) << "the third item where the first was";
    EXPECT_THAT(At(0, 55), Looks(kBackground)) << "the view's edge did not move";
    // Frames without movement before the finger lifts, so that no speed is left over from the
    // drag.
    Step(10);
    Finger(Touch::Phase::Ended, Screen(0, 80));
    StepSeconds(2);
    EXPECT_NEAR(Scrolled(), 100, 0.5f) << "a finger that held still does not fling";
}

TEST_F(Scrolling, PastAnEdgeItFollowsAtHalfPaceAndSpringsBack) {
    Drag(Screen(0, 0), Screen(0, -80), 10, false);
    // The content starts at its top edge, so a pull of 80 downwards is all overshoot: at half pace
    // it gives about -40.
    EXPECT_LT(Scrolled(), -20);
    EXPECT_GT(Scrolled(), -75) << "held back behind the finger";
    Finger(Touch::Phase::Ended, Screen(0, -80));
    StepSeconds(1.5);
    EXPECT_NEAR(Scrolled(), 0, 0.5f);
    EXPECT_NEAR(panel->clipOffset.y, 0, 0.5f);
}

TEST_F(Scrolling, AFlickCoastsOnAndComesToRestInsideTheContent) {
    // Covers 80 units in two steps and lifts at once, while the finger still has speed.
    Drag(Screen(0, -40), Screen(0, 40), 2);
    const float released = Scrolled();
    StepSeconds(0.3);
    EXPECT_GT(Scrolled(), released + 5) << "it coasts";
    StepSeconds(3);
    // At 140 the content's bottom, -190, reaches the view's bottom, -50.
    EXPECT_LE(Scrolled(), 140.5f) << "no further than the content reaches";
    const float rest = Scrolled();
    Step(10);
    EXPECT_NEAR(Scrolled(), rest, 0.01f);
}

TEST_F(Scrolling, OnlyTheAxisOfMovementMovesAndDragAmountsPlaceTheContent) {
    Drag(Screen(-10, -20), Screen(40, 40), 6);
    EXPECT_NEAR(panel->GetTransform().LocalPosition().x, 0, 0.01f);

    view->SetDragAmount(0, 1);
    Step();
    EXPECT_NEAR(Scrolled(), 140, 0.5f) << "the last item's bottom at the view's";
    view->ResetPosition();
    EXPECT_NEAR(Scrolled(), 0, 0.5f);

    // The hook stretches the bounds down to -1000, so the far end is now reached at 1000 - 50 =
    // 950.
    view->adjustBounds = [](Bounds& bounds) { bounds.Encapsulate({0, -1000, 0}); };
    view->SetDragAmount(0, 1);
    EXPECT_NEAR(Scrolled(), 950, 0.5f) << "items that are not made count through the hook";
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

TEST_F(Scrolling, ACentringListSpringsTheNearestItemToTheMiddleWhenADragEnds) {
    view->movement = ScrollView::Movement::Horizontal;
    SceneObject& row = SceneObject::Create("row", &panel->GetTransform());
    for (int i = 0; i < 5; ++i) {
        SpriteWidget& item = AddSprite(row, "green", {60.f * i, 0});
        item.Owner().SetName(std::string(1, static_cast<char>('a' + i)));
        item.Owner().AddComponent<BoxCollider>().size = {40, 40, 1};
        item.Owner().AddComponent<DragScrollView>();
    }
    // The column of the fixture is out of the way.
    for (Transform* child : std::vector(panel->GetTransform().Children())) {
        if (&child->Owner() != &row) child->Owner().SetActive(false);
    }
    auto& centre = row.AddComponent<CenterOnChild>();
    std::string centred;
    centre.onCenter = [&](SceneObject* go) { centred = go->Name(); };
    Step();

    // Moves the row to about -100, which puts its point 100 in the middle. Item "c" at 120 is 20
    // away and "b" at 60 is 40 away, so "c" wins and the row settles at -120.
    Drag(Screen(50, 0), Screen(-50, 0), 10, false);
    Step(10);
    Finger(Touch::Phase::Ended, Screen(-50, 0));
    StepSeconds(2);
    EXPECT_EQ(centred, "c");
    EXPECT_NEAR(panel->GetTransform().LocalPosition().x, -120, 0.5f);
    EXPECT_THAT(At(0, 0), Looks(kGreen));
}

} // namespace
} // namespace tarsk::test
