/*
 * Tests a scrolling list that shows many entries with a few reused items. The parameterised tests
 * run the same story of drags and flings for each direction, with and without a head, in one and
 * three columns. To need one story only, the fixture turns panel movement into a distance toward
 * later entries and works out from it which entries should be live and where. A second fixture
 * fixes one layout and tests the operations: scrolling to a key, appending, renaming, pooling and
 * refreshing. Build has to run before any of the helpers, as they read the case and pointers it
 * sets.
 */
#include "client/bindings/Bindings.h"
#include "client/ui/lists/UILoopScrollView.h"
#include "engine/toolkit/ScrollView.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using toolkit::Panel;
using toolkit::ScrollView;
using EDir = UILoopScrollView::EDir;

// These three repeat sizes written as plain numbers in the JSON of SetUp and Build; change both
// together. A view of 200 holds four whole rows, and five are touched when it stands between rows.
constexpr float kCell = 50;
constexpr float kView = 200;
constexpr int kEntries = 100;

// One layout to run the whole story in.
struct Case {
    EDir dir;
    bool head;
    int columns;
};

std::string Describe(const Case& c) {
    // Indexed by the enum's numeric value, so the order here has to match EDir. All three fields
    // go into the name, which keeps it distinct for each case, as GoogleTest requires:
    // "UpToDown_WithHead_3Columns", for example.
    const std::array<std::string_view, 4> names{"LeftToRight", "RightToLeft", "UpToDown", "DownToUp"};
    return fmt::format("{}_{}Head_{}Columns", names[static_cast<std::size_t>(c.dir)], c.head ? "With" : "No",
                       c.columns);
}

/// A 200 by 200 view in the middle of the screen over a list of 100 cells of 50, each a coloured square that a finger
/// can drag, laid out so that the first row starts at the view's edge. The head is one cell.
class LoopList : public ToolkitTest, public WithParamInterface<Case> {
protected:
    void SetUp() override {
        RegisterBindings();
        ToolkitTest::SetUp();
        root->Child("Camera")->AddComponent<toolkit::EventCamera>();
        // The holes are name, sprite, width and height. The collider and the DragScrollView let a
        // finger that lands on a cell move the list.
        constexpr std::string_view cell = R"({{"name": "{}", "components": [
            {{"type": "SpriteWidget", "atlas": "ui.atlas", "spriteName": "{}", "width": {}, "height": {}}},
            {{"type": "BoxCollider", "size": [50, 50, 1]}}, {{"type": "DragScrollView"}}]}})";
        AddAsset("item.prefab", fmt::format(cell, "item", "green", 50, 50));
        AddAsset("head.prefab", fmt::format(cell, "head", "red", 50, 50));
    }

    void Build(const Case& c) {
        // Stored first, since Distance, Expected and the others choose their axis and sign by it.
        which = c;
        // Where the first cell's middle lies, so that the list starts at the view's edge.
        const std::map<EDir, Vector2> start{{EDir::Down_to_Up, {-75, 75}},
                                            {EDir::Up_to_Down, {-75, -75}},
                                            {EDir::Right_to_Left, {-75, 75}},
                                            {EDir::Left_to_Right, {75, 75}}};
        const Vector2 at = start.at(c.dir);
        SceneObject& made =
            Make(fmt::format(
                     R"({{"name": "list", "components": [
                {{"type": "Panel", "clipping": "SoftClip", "baseClipRegion": [0, 0, 200, 200], "clipSoftness": [0, 0]}},
                {{"type": "ScrollView", "contentPivot": "TopLeft"}},
                {{"type": "UILoopScrollView", "dir": "{}", "itemPrefab": "item.prefab", "headPrefab": "head.prefab",
                  "isShowHead": {}, "maxColum": {}, "cellWidth": 50, "cellHeight": 50, "scrollView": "#",
                  "itemParent": "#items"}}],
              "children": [{{"name": "items", "position": [{}, {}]}}]}})",
                     std::array{"Left_to_Right", "Right_to_Left", "Up_to_Down", "Down_to_Up"}[static_cast<int>(c.dir)],
                     c.head ? "true" : "false", c.columns, at.x, at.y),
                 &root->GetTransform());
        list = made.GetComponent<UILoopScrollView>();
        panel = made.GetComponent<Panel>();
        // Set before Init, so that the first filling is heard as well.
        list->OnItemInit = [this](SceneObject* item, int index) { filled.emplace_back(item->Name(), index); };
        std::vector<std::string> keys;
        // The number in a key equals its index, which lets the checks below tell by name whether
        // an item shows the right entry.
        for (int i = 0; i < kEntries; ++i) keys.push_back(fmt::format("k{}", i));
        list->Init(keys);
        Step();
    }

    /// How far the panel has moved in the direction that brings later entries into view.
    float Distance() const {
        const Vector3 p = panel->GetTransform().LocalPosition();
        // The sign is flipped where the panel moves down or left, so a larger result means later
        // entries in each direction. A panel at y -150 in an Up_to_Down list gives 150.
        switch (which.dir) {
        case EDir::Down_to_Up: return p.y;
        case EDir::Up_to_Down: return -p.y;
        case EDir::Right_to_Left: return -p.x;
        case EDir::Left_to_Right: return p.x;
        }
        return 0;
    }
    float HeadLength() const { return which.head ? kCell : 0; }
    // Rounded up, so a last row that is not full counts: 100 entries in three columns make (100 +
    // 2) / 3 = 34 rows, the last with a single entry.
    int Rows() const { return (kEntries + which.columns - 1) / which.columns; }
    // The distance at which the last row touches the view's far edge. One column without a head
    // gives 5000 - 200 = 4800; three columns with a head give 50 + 1700 - 200 = 1550. Content
    // shorter than the view gives 0.
    float Furthest() const { return std::max(0.f, HeadLength() + static_cast<float>(Rows()) * kCell - kView); }

    /// Where an entry belongs under the items' object: rows along the scroll axis after the head, columns across it
    /// and downward for a horizontal list, whose content hangs from the top.
    Vector3 Expected(int index) const {
        // Entry 7 of a three-column list with a head is in row 2, column 1: along is 50 + 100 =
        // 150 and across is 50.
        const float along = HeadLength() + kCell * static_cast<float>(index / which.columns);
        const float across = kCell * static_cast<float>(index % which.columns);
        switch (which.dir) {
        case EDir::Down_to_Up: return {across, -along, 0};
        case EDir::Up_to_Down: return {across, along, 0};
        case EDir::Right_to_Left: return {along, -across, 0};
        case EDir::Left_to_Right: return {-along, -across, 0};
        }
        return {};
    }

    /// A finger's stroke of 120 pixels toward later entries (or earlier ones), over the first cell of the view.
    void Stroke(bool forward, int frames, bool lift = true) {
        // Both ends start at the same corner and the case moves one of them, so the stroke runs
        // along the scroll axis only. For Down_to_Up it goes from y -60 to 60 about the screen's
        // middle, that is from 40 to 160 in pixels. With lift off the finger stays down, and the
        // caller has to end the touch.
        Vector2 from(-60, 60), to(-60, 60);
        switch (which.dir) {
        case EDir::Down_to_Up: from.y = -60; break;
        case EDir::Up_to_Down: to.y = -60; break;
        case EDir::Right_to_Left: from.x = 60; break;
        case EDir::Left_to_Right: to.x = 60; break;
        }
        if (!forward) std::swap(from, to);
        Drag({100 + from.x, 100 + from.y}, {100 + to.x, 100 + to.y}, frames, lift);
    }

    /// The live items hold consecutive entries under their own keys, at their places, and cover every entry that the
    /// view shows.
    void ExpectShowsTheRightEntries(std::string_view when) {
        // Adds the moment to failures reported from here, as the helper is called many times in
        // one test.
        SCOPED_TRACE(when);
        const std::vector<LoopScrollViewItem> items = list->GetItemList();
        // A failed ASSERT leaves only this helper, not the test; it is needed before front() and
        // back() are used.
        ASSERT_FALSE(items.empty());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const LoopScrollViewItem& item = items[i];
            // Counted on from the first live item, so a gap, a repeat or a wrong order fails at
            // the first item out of place.
            const int index = items.front().index + static_cast<int>(i);
            ASSERT_EQ(item.index, index);
            ASSERT_TRUE(item.obj && item.obj->IsActiveInHierarchy());
            EXPECT_EQ(item.obj->Name(), fmt::format("k{}", index));
            EXPECT_THAT(item.obj->GetTransform().LocalPosition(), Near(Expected(index), 0.01f)) << index;
        }
        // Measured from the first entry rather than from the head. It is negative while the head
        // is in view or the list is pulled before its start, hence floor, which rounds down where
        // a cast would round toward zero, and then the clamp to real rows.
        const float shown = Distance() - HeadLength();
        const int firstRow = std::clamp(static_cast<int>(std::floor(shown / kCell)), 0, Rows() - 1);
        // One less than the view's end, so a row that only begins there does not count. At 100
        // without a head the view ends at 300: 299 / 50 gives row 5, while 300 / 50 would ask for
        // row 6.
        const int lastRow = std::clamp(static_cast<int>(std::floor((shown + kView - 1) / kCell)), 0, Rows() - 1);
        EXPECT_LE(items.front().index, firstRow * which.columns) << "at " << Distance();
        // The last entry of the last visible row, but no further than the data: row 33 of three
        // columns would end at 101 and is held to 99. Extra live items beyond the view are
        // allowed.
        EXPECT_GE(items.back().index, std::min(kEntries - 1, lastRow * which.columns + which.columns - 1))
            << "at " << Distance();
        // At 130 without a head, rows 2 to 6 are touched, which is the most that 200 can show of
        // rows of 50.
        EXPECT_LE(static_cast<int>(items.size()), which.columns * 5) << "one row more than fills the view";
    }

    void ExpectAtRestInside(std::string_view when) {
        SCOPED_TRACE(when);
        // Taken before the extra frames, so the comparison after them tells rest from slow
        // movement.
        const float rest = Distance();
        Step(5);
        EXPECT_NEAR(Distance(), rest, 0.05f) << "still moving";
        EXPECT_GE(rest, -0.5f);
        EXPECT_LE(rest, Furthest() + 0.5f);
    }

    // Empty until Build; the scene owns the objects behind the two pointers.
    Case which{};
    UILoopScrollView* list = nullptr;
    Panel* panel = nullptr;
    std::vector<std::pair<std::string, int>> filled;
};

TEST_P(LoopList, DraggedAndFlungItShowsTheRightEntriesAndComesToRestInside) {
    Build(GetParam());
    ExpectShowsTheRightEntries("at the start");
    EXPECT_EQ(list->GetItemList().front().index, 0);

    // A slow stroke with the finger kept down: the ten still frames that follow show the list held
    // in place, neither coasting nor springing.
    Stroke(true, 20, false);
    Step(10);
    ExpectShowsTheRightEntries("held after a slow drag");
    EXPECT_GT(Distance(), 60);
    Finger(Touch::Phase::Ended, {0, 0});
    StepSeconds(2);
    ExpectAtRestInside("after a slow drag");

    // The limit on strokes ends the loop when the list stops advancing, and the comparison with
    // Furthest below then fails instead of the test hanging.
    for (int i = 0; i < 40 && Distance() < Furthest() - 0.5f; ++i) {
        Stroke(true, 2);
        Step(3);
        // Looked at three frames after the finger lifts, while the list still moves, since that is
        // when items are taken from one end to the other.
        ExpectShowsTheRightEntries("while coasting forward");
    }
    StepSeconds(3);
    ExpectAtRestInside("flung to the end");
    EXPECT_NEAR(Distance(), Furthest(), 0.5f);
    EXPECT_EQ(list->GetItemList().back().index, kEntries - 1);
    ExpectShowsTheRightEntries("at the end");

    // The list is at its end already, so this stroke can only pull it beyond; it has to come back
    // to the same distance.
    Stroke(true, 10);
    StepSeconds(2);
    ExpectAtRestInside("pulled past the end");
    EXPECT_NEAR(Distance(), Furthest(), 0.5f);

    for (int i = 0; i < 40 && Distance() > 0.5f; ++i) {
        Stroke(false, 2);
        Step(3);
        ExpectShowsTheRightEntries("while coasting back");
    }
    StepSeconds(3);
    ExpectAtRestInside("flung back to the start");
    EXPECT_NEAR(Distance(), 0, 0.5f);
    ExpectShowsTheRightEntries("back at the start");
    EXPECT_EQ(list->GetItemList().front().index, 0);

    Stroke(false, 10);
    StepSeconds(2);
    EXPECT_NEAR(Distance(), 0, 0.5f) << "pulled before the start, it springs back";
    // The pool's limit counts rows, so it grows with the columns: 6 items for one column, 18 for
    // three.
    EXPECT_LE(list->PooledCount(), 6 * GetParam().columns);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    // Four directions, two head settings and two column counts make 16 cases. Three columns do not
    // divide 100 entries evenly, which covers a last row with empty places.
    for (EDir dir : {EDir::Left_to_Right, EDir::Right_to_Left, EDir::Up_to_Down, EDir::Down_to_Up}) {
        for (bool head : {false, true}) {
            for (int columns : {1, 3}) cases.push_back({dir, head, columns});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryDirection, LoopList, ValuesIn(AllCases()),
                         [](const TestParamInfo<Case>& param) { return Describe(param.param); });

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

/// A list of ten rows of 50 in a view of 200, laid out downward, for its operations.
class LoopListOperations : public LoopList {
protected:
    void SetUp() override {
        LoopList::SetUp();
        // TEST_F supplies no parameter, so the case is given here and GetParam must not be called
        // in these tests. The list starts with the hundred entries of Build, k0 to k99.
        Build({EDir::Down_to_Up, false, 1});
    }

    // A different prefix for each set of keys makes items left over from the previous data visible
    // by name.
    static std::vector<std::string> Keys(int count, std::string_view prefix = "k") {
        std::vector<std::string> keys;
        for (int i = 0; i < count; ++i) keys.push_back(fmt::format("{}{}", prefix, i));
        return keys;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const LoopScrollViewItem& item : list->GetItemList()) names.push_back(item.obj->Name());
        return names;
    }
};

TEST_F(LoopListOperations, ScrollingToAnEntryBringsItIntoViewAndTellsWhenDone) {
    int done = 0;
    // The same counter serves all four scrolls, so a callback that ran twice or not at all shifts
    // each later count.
    list->ScrollTo("k1", [&] { ++done; });
    Step();
    EXPECT_EQ(done, 1) << "already in view: done at once, without a move";
    EXPECT_FLOAT_EQ(Distance(), 0);

    list->ScrollTo("k60", [&] { ++done; });
    StepSeconds(3);
    EXPECT_EQ(done, 2);
    const std::vector<LoopScrollViewItem> items = list->GetItemList();
    EXPECT_LE(items.front().index, 60);
    EXPECT_GE(items.back().index, 60);
    // Row 60 ends at 61 * 50 = 3050, and less the view's 200 that is 2850, or 57 rows. A forward
    // scroll goes only as far as needed to show the entry.
    EXPECT_NEAR(Distance(), 57 * 50, 1) << "the entry's row at the bottom of the view";

    list->ScrollTo("k2", [&] { ++done; });
    StepSeconds(3);
    EXPECT_EQ(done, 3);
    // Row 2 starts at 100, and scrolling back stops when that edge meets the top of the view.
    EXPECT_NEAR(Distance(), 2 * 50, 1) << "backward, to the top of the view";

    // The callback runs for an unknown key too, along with the logged error, so a caller that
    // waits for it goes on.
    list->ScrollTo("nothing", [&] { ++done; });
    Step();
    EXPECT_EQ(done, 4);
    EXPECT_THAT(Logged(), Contains(HasSubstr("scroll error: no item:nothing")));
}

TEST_F(LoopListOperations, AppendingFillsAWindowThatWasNotFullAndRenamingFollowsTheKey) {
    list->Init(Keys(3, "a"));
    list->Refresh(Keys(3, "a"));
    EXPECT_THAT(Names(), ElementsAre("a0", "a1", "a2"));
    list->Append(Keys(4, "b"));
    // The four visible rows and one spare make five places: three are taken, so two of the four
    // new entries get items at once and the other two exist as data only.
    EXPECT_THAT(Names(), ElementsAre("a0", "a1", "a2", "b0", "b1")) << "the window is five rows";
    EXPECT_EQ(list->DataCount(), 7);
    list->ChangeItemName("a1", "renamed");
    EXPECT_THAT(Names(), ElementsAre("a0", "renamed", "a2", "b0", "b1"));
    int done = 0;
    // The key has to change along with the visible name; otherwise this search would log that
    // there is no such item.
    list->ScrollTo("renamed", [&] { ++done; });
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_THAT(Logged(), Not(Contains(HasSubstr("no item:renamed"))));

    list->ResetWithoutPos();
    list->Append(Keys(2, "c"));
    EXPECT_THAT(Names(), ElementsAre("c0", "c1")) << "an empty list is filled afresh";
}

TEST_F(LoopListOperations, APoolKeepsSixRowsAndDestroysTheRest) {
    list->ResetWithoutPos();
    // The five live items of the window, 200 / 50 + 1, all go back to the pool.
    EXPECT_EQ(list->PooledCount(), 5);
    // More items than the pool keeps: a list with a window of seven rows.
    panel->baseClipRegion.w = 300;
    list->Init(Keys(100));
    // A height of 300 gives 300 / 50 + 1 = 7 rows. On the next reset the seventh item finds the
    // pool full at six and is destroyed.
    EXPECT_EQ(list->GetItemList().size(), 7u);
    list->ResetWithoutPos();
    EXPECT_EQ(list->PooledCount(), 6);
}

TEST_F(LoopListOperations, ARefreshAtThePlaceShowsTheNewEntriesWhereThePanelIs) {
    Stroke(true, 20, false);
    Step(5);
    Finger(Touch::Phase::Ended, {0, 0});
    StepSeconds(2);
    const float at = Distance();
    ASSERT_GT(at, 100);
    list->RefreshWithCurPos(Keys(100, "n"));
    EXPECT_FLOAT_EQ(Distance(), at);
    const std::vector<LoopScrollViewItem> items = list->GetItemList();
    // The first live row is the one that the view's edge cuts: at a distance of 130, for example,
    // 130 / 50 gives entry 2. The hundred new keys keep the list as long as it was, so the place
    // remains valid.
    EXPECT_EQ(items.front().index, static_cast<int>(at / 50));
    EXPECT_EQ(items.front().obj->Name(), fmt::format("n{}", items.front().index));
    EXPECT_THAT(items.front().obj->GetTransform().LocalPosition(), Near(Expected(items.front().index)));
}

TEST_F(LoopListOperations, AScriptMayRefreshItsListFromInsideItsOwnCallback) {
    bool refreshed = false;
    list->OnItemInit = [&](SceneObject* item, int index) {
        if (index == 1 && !refreshed) {
            // Set before the inner Refresh, which fills its own entry 1 and comes through this
            // callback again; set afterwards, it would recurse without end.
            refreshed = true;
            list->Refresh(Keys(4, "r"));
        }
        filled.emplace_back(item->Name(), index);
    };
    list->Refresh(Keys(100));
    EXPECT_TRUE(refreshed);
    // The outer refresh was in the middle of filling a hundred entries. Only the inner one's four
    // may remain, so the outer must not go on adding its own after the callback returns.
    EXPECT_THAT(Names(), ElementsAre("r0", "r1", "r2", "r3"));
    EXPECT_EQ(list->DataCount(), 4);
}

TEST_F(LoopListOperations, AColumnCountOrCellSizeOfZeroCreatesNothing) {
    // A count of zero, a cell height of zero and a negative count; each alone has to keep the list
    // empty and log the error.
    for (const auto& [columns, height] : {std::pair{0, 50.f}, {1, 0.f}, {-2, 50.f}}) {
        list->ResetWithoutPos();
        list->maxColum = columns;
        list->cellHeight = height;
        list->Init(Keys(10));
        EXPECT_TRUE(list->GetItemList().empty()) << columns << " " << height;
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("needs a column count and a cell size above 0")));
    }
}

} // namespace
} // namespace tarsk::test
