/*
 * Checks page turning and swipe detection on one scene object that carries both components. The
 * fixture decides which page indexes exist, and records the indexes it is asked about and the
 * directions it is told. The tests turn pages by index, by a fractional position or by a played
 * finger stroke, then look at names, positions and visibility. A move takes half a second and
 * ignores further moves, so time is stepped past it before the next turn.
 */
#include "client/bindings/Bindings.h"
#include "client/ui/paging/DraggablePage.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using Direction = Swipe::EDirection;

/// Pages 300 apart, of which only the indexes 0 to `last` exist, with a swipe detector beside them.
class Paging : public ToolkitTest {
protected:
    void SetUp() override {
        RegisterBindings();
        ToolkitTest::SetUp();
        SceneObject& made = Make(R"({"name": "pages", "components": [
            {"type": "DraggablePage", "pageWidth": 300, "duration": 0.5}, {"type": "Swipe"}]})",
                                 &root->GetTransform());
        pages = made.GetComponent<DraggablePage>();
        swipe = made.GetComponent<Swipe>();
        // The index is noted before it is checked, so `asked` also holds indexes without a page.
        // With `last` at 9, index 9 has a page, while -1 and 10 have none.
        pages->initialize = [this](SceneObject* page, int index) {
            asked.push_back(index);
            return page && index >= 0 && index <= last;
        };
        swipe->onSwipe = [this](Direction direction) { swiped.push_back(direction); };
    }

    // The order is current, next, previous and not left to right, so index 5 reads "5", "6", "4".
    std::vector<std::string> Names() const {
        return {pages->Current()->Name(), pages->Next()->Name(), pages->Prev()->Name()};
    }
    float X(SceneObject* page) const { return page->GetTransform().LocalPosition().x; }

    /// One finger down, held for a few samples, moved by `stroke` within one sample, and lifted.
    void Stroke(Vector2 stroke, Vector2 from = {100, 100}) {
        Finger(Touch::Phase::Began, from);
        // The resting finger is sampled first, so that the whole stroke falls into the single step
        // after the move and counts as fast.
        Step(4);
        Finger(Touch::Phase::Moved, from + stroke);
        Step(1);
        Finger(Touch::Phase::Ended, from + stroke);
        Step(3);
    }

    DraggablePage* pages = nullptr;
    Swipe* swipe = nullptr;
    int last = 9;
    std::vector<int> asked;
    std::vector<Direction> swiped;
};

TEST_F(Paging, AtTheFirstPageThereIsNoWayBackButForward) {
    pages->ShowPage(0);
    EXPECT_FALSE(pages->HasPrev());
    EXPECT_TRUE(pages->HasNext());
    EXPECT_FALSE(pages->Prev()->IsActiveSelf());
    // The refused move must not leave the pages moving, or the move forward below would be
    // ignored.
    pages->Move(-1);
    EXPECT_EQ(pages->index, 0);
    EXPECT_FALSE(pages->IsMoving());
    pages->Move(1);
    EXPECT_EQ(pages->index, 1);
    EXPECT_TRUE(pages->IsMoving());
}

TEST_F(Paging, AMoveTurnsThePagesRoundAndAsksForTheNewNeighbours) {
    pages->ShowPage(4);
    SceneObject* oldNext = pages->Next();
    asked.clear();
    pages->Move(1);
    EXPECT_EQ(pages->index, 5);
    EXPECT_EQ(pages->Current(), oldNext);
    EXPECT_THAT(Names(), ElementsAre("5", "6", "4"));
    // Page 5 was prepared as the neighbour of 4 and is not asked for again. Both of its neighbours
    // are, the lower index first, even page 4 that was on show until now.
    EXPECT_THAT(asked, ElementsAre(4, 6));
    EXPECT_FLOAT_EQ(X(pages->Next()), 300) << "the page on the far left went round to the far right";

    pages->Move(1);
    EXPECT_EQ(pages->index, 5) << "a move during a move is ignored";
    StepSeconds(0.7);
    EXPECT_FALSE(pages->IsMoving());
    EXPECT_NEAR(X(pages->Current()), 0, 0.01f);
    EXPECT_NEAR(X(pages->Prev()), -300, 0.01f);
    EXPECT_FALSE(pages->Prev()->IsActiveSelf()) << "between moves only the current page shows";
    EXPECT_FALSE(pages->Next()->IsActiveSelf());
}

TEST_F(Paging, FollowingADragFarAwayRebuildsThePagesThere) {
    pages->ShowPage(5);
    pages->UpdateProcess(7.2f);
    EXPECT_EQ(pages->index, 7);
    EXPECT_THAT(Names(), ElementsAre("7", "8", "6"));
    // Position 7.2 is 0.2 of a page past page 7, so that page lies at -0.2 * 300 = -60, with its
    // neighbours one width to either side, at 240 and -360.
    EXPECT_NEAR(X(pages->Current()), -60, 0.01f);
    EXPECT_NEAR(X(pages->Next()), 240, 0.01f);
    EXPECT_NEAR(X(pages->Prev()), -360, 0.01f);
}

TEST_F(Paging, WithoutAnInitializerNoPageExists) {
    pages->initialize = nullptr;
    pages->ShowPage(0);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("initialize delegate")));
    pages->Move(1);
    EXPECT_EQ(pages->index, 0);
}

TEST_F(Paging, AFastStrokeIsASwipeInItsMainDirectionAndASlowOneIsNot) {
    struct Case {
        Vector2 stroke;
        std::vector<Direction> expected;
    };
    // The longer axis decides, so -10,1 is a plain left. At 6,6 both are equal and the vertical
    // one wins, with positive y as up. A stroke of 2 is too short to count.
    for (const Case& c : std::vector<Case>{{{10, 0}, {Direction::Right}},
                                           {{-10, 1}, {Direction::Left}},
                                           {{2, 0}, {}},
                                           {{6, 6}, {Direction::Up}},
                                           {{-6, -6}, {Direction::Down}}}) {
        swiped.clear();
        Stroke(c.stroke);
        EXPECT_EQ(swiped, c.expected) << c.stroke.x << "," << c.stroke.y;
    }
}

TEST_F(Paging, ATapTooShortForASecondSampleIsForgottenWhenTheFingerLifts) {
    // There is no step between touch and lift. Were this point kept, the next finger at 180 would
    // look like a stroke of 160 to the right.
    Finger(Touch::Phase::Began, {20, 20});
    Finger(Touch::Phase::Ended, {20, 20});
    Step(3);
    Finger(Touch::Phase::Began, {180, 20});
    Step(4);
    Finger(Touch::Phase::Ended, {180, 20});
    Step(3);
    EXPECT_THAT(swiped, IsEmpty());
}

TEST_F(Paging, ASwipeTurnsThePagesOfItsObject) {
    pages->ShowPage(3);
    // Nothing in the test connects the two components; being on the same object is enough.
    Stroke({-20, 0});
    EXPECT_EQ(pages->index, 4) << "a stroke to the left shows the next page";
    StepSeconds(0.7);
    Stroke({20, 0});
    EXPECT_EQ(pages->index, 3);
    StepSeconds(0.7);
    Stroke({0, 20});
    EXPECT_EQ(pages->index, 3) << "up and down do not page";
}

} // namespace
} // namespace tarsk::test
