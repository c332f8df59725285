/*
 * Checks the components that place, stretch or switch off children according to a widget's or
 * panel's size. Each test builds its tree from JSON, steps frames or calls the layout directly,
 * and compares positions or the set of active children with values worked out by hand. The
 * wrapping tests place children exactly on or next to the limits, so a changed comparison or
 * margin shows up as a different list of indices.
 */
#include "client/bindings/Bindings.h"
#include "client/ui/layout/UIFreeSizePanel.h"
#include "client/ui/layout/UIWrapGrid.h"
#include "engine/toolkit/ScrollView.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using toolkit::Panel;

class Layout : public ToolkitTest {
protected:
    void SetUp() override {
        RegisterBindings();
        ToolkitTest::SetUp();
    }

    // Lists the indices of the children whose own active flag is set; a parent that is switched
    // off does not change the answer.
    std::vector<int> Active(const SceneObject& parent) const {
        std::vector<int> active;
        for (int i = 0; i < parent.GetTransform().ChildCount(); ++i) {
            if (parent.GetTransform().Child(i).Owner().IsActiveSelf()) active.push_back(i);
        }
        return active;
    }
};

TEST_F(Layout, AGridSpreadsItsChildrenWithAStepAtEitherEnd) {
    SceneObject& grid = Make(R"({"components": [{"type": "Widget", "width": 400, "height": 60},
        {"type": "UIFreeSizeGrid"}], "children": [{"name": "a"}, {"name": "b"}, {"name": "c", "position": [0, 7]}]})",
                             &root->GetTransform());
    Step();
    // The step is the width over one more than the child count: 400 / (3 + 1) = 100. Counting from
    // the left edge at -200, the children land at -100, 0 and 100.
    EXPECT_THAT(grid.Child("a")->GetTransform().LocalPosition(), Near({-100, 0, 0}));
    EXPECT_THAT(grid.Child("b")->GetTransform().LocalPosition(), Near({0, 0, 0}));
    EXPECT_THAT(grid.Child("c")->GetTransform().LocalPosition(), Near({100, 7, 0})) << "y is kept";
    Make(R"({"name": "d"})", &grid.GetTransform());
    Step();
    // With four children the step is 400 / 5 = 80, so the first moves to -200 + 80 = -120.
    EXPECT_THAT(grid.Child("a")->GetTransform().LocalPosition(), Near({-120, 0, 0})) << "a new child spreads them anew";
}

TEST_F(Layout, APanelStretchesBetweenItsAnchors) {
    Make(R"({"name": "top", "position": [0, 80], "components": [{"type": "Widget", "width": 100, "height": 20}]})",
         &root->GetTransform());
    Make(R"({"name": "bottom", "position": [0, -90], "components": [{"type": "Widget", "width": 100, "height": 10}]})",
         &root->GetTransform());
    Panel& panel = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 100, 60])");
    panel.Owner().AddComponent<UIFreeSizePanel>();
    auto& fit = *panel.Owner().GetComponent<UIFreeSizePanel>();
    fit.upper = root->Child("top")->GetComponent<toolkit::Widget>();
    fit.lower = root->Child("bottom")->GetComponent<toolkit::Widget>();
    fit.update = false;
    Step(3);
    // The middle of the clip window is the sum of three parts, so the test holds however the
    // component divides the shift among them.
    const float centre = panel.GetTransform().LocalPosition().y + panel.baseClipRegion.y + panel.clipOffset.y;
    // The upper widget's bottom is 80 - 20 / 2 = 70 and the lower one's top is -90 + 10 / 2 = -85.
    // That makes a height of 155 around a middle of -7.5.
    EXPECT_NEAR(panel.baseClipRegion.w, 70 - -85, 0.01f) << "from the upper anchor's bottom to the lower's top";
    EXPECT_NEAR(centre, (70 + -85) / 2.f, 0.01f);
    EXPECT_FLOAT_EQ(panel.baseClipRegion.z, 100) << "the width is not controlled";
}

TEST_F(Layout, AWrapGridKeepsTheChildrenNearTheViewActive) {
    std::string children;
    // A comma goes before each child but the first, and two digits keep the names in the same
    // order when compared as text.
    for (int i = 0; i < 50; ++i) children += fmt::format(R"({}{{"name": "c{:02}"}})", i ? "," : "", i);
    Panel& panel = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 200, 600])");
    panel.Owner().AddComponent<toolkit::ScrollView>().movement = toolkit::ScrollView::Movement::Vertical;
    // One child to a line, the lines running down.
    SceneObject& grid = Make(fmt::format(R"({{"components": [{{"type": "Grid", "cellHeight": 100, "maxPerLine": 1}},
        {{"type": "UIWrapGrid"}}], "children": [{}]}})",
                                         children),
                             &panel.Owner().GetTransform());
    Step(2);
    // The view runs from 300 down to -300; with the margin of 100, children above -700 stay.
    EXPECT_THAT(Active(grid), ElementsAre(0, 1, 2, 3, 4, 5, 6));

    // To the bottom: the view runs from -4350 down to the last child's lower edge at -4950.
    toolkit::MovePanel(panel.Owner(), {0, 4650, 0});
    Step();
    // The margin widens the view to -4250 above and -5050 below. Child 42 at -4200 is out, child
    // 43 at -4300 is in, and the last one at -4900 is well inside.
    EXPECT_THAT(Active(grid), ElementsAre(43, 44, 45, 46, 47, 48, 49));
}

TEST_F(Layout, SimpleWrappingWidensTheViewAlongTheScrollAxis) {
    Panel& panel = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 200, 100])");
    auto& view = panel.Owner().AddComponent<toolkit::ScrollView>();
    view.movement = toolkit::ScrollView::Movement::Horizontal;
    // The first four children test the horizontal limits to the unit. The fifth is level with the
    // middle but 60 up, beyond the view's half height of 50, and goes off because the vertical
    // limit is not widened.
    SceneObject& content = Make(R"({"components": [], "children": [{"position": [-350, 0]}, {"position": [-351, 0]},
        {"position": [349, 0]}, {"position": [350, 0]}, {"position": [0, 60]}]})",
                                &panel.Owner().GetTransform());
    auto& wrap = content.AddComponent<UISimpleWrapContent>();
    wrap.scrollView = &view;
    wrap.panel = &panel;
    // Called directly, without a frame in between, so the references to the view and panel have to
    // be set by hand first.
    wrap.WrapContent();
    // 100 either side of the middle, and 250 more.
    EXPECT_THAT(Active(content), ElementsAre(0, 2)) << "the left edge is inside, the right edge outside";
}

} // namespace
} // namespace tarsk::test
