/*
 * Sends simulated touches through the EventCamera and checks which objects hear of them and in
 * what order. Presses, releases and drags arrive at each button's EventListener, clicks and drops
 * at the camera's own callbacks. Both write to one log, so a test can compare the whole sequence.
 * The tests cover overlapping widgets, clipped colliders, the drag threshold and an object
 * destroyed in mid-press.
 */
#include "engine/physics/BoxCollider.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using namespace toolkit;

/// Buttons are sprites with a collider the size of the sprite; the camera turns touches into events.
class Events : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        camera = &root->Child("Camera")->AddComponent<EventCamera>();
        camera->onClick = [this](SceneObject* go) { heard.push_back("click " + go->Name()); };
        camera->onDrop = [this](SceneObject* go, SceneObject* dragged) {
            heard.push_back("drop " + dragged->Name() + " on " + go->Name());
        };
    }

    // The sprite, its collider and its listener share one object, and its name is what the log
    // shows. The depth orders buttons within their panel.
    SceneObject& AddButton(Panel& panel, std::string name, Vector2 position, int depth = 0) {
        SpriteWidget& sprite = AddSprite(panel.Owner(), "red", position, fmt::format(R"("depth": {})", depth));
        sprite.Owner().SetName(name);
        sprite.Owner().AddComponent<BoxCollider>().size = {40, 40, 1};
        EventListener& listener = EventListener::Get(sprite.Owner());
        listener.onPress = [this](SceneObject* go, bool down) {
            heard.push_back(fmt::format("{} {}", down ? "press" : "release", go->Name()));
        };
        listener.onDragStart = [this](SceneObject* go) { heard.push_back("drag start " + go->Name()); };
        // Movements are summed instead of logged, since their number depends on how many moves the
        // drag is cut into.
        listener.onDrag = [this](SceneObject* go, Vector2 delta) {
            dragged += delta;
            (void)go;
        };
        listener.onDragEnd = [this](SceneObject* go) { heard.push_back("drag end " + go->Name()); };
        return sprite.Owner();
    }

    /// The screen point of a design point.
    static Vector2 Screen(float x, float y) { return {100 + x, 100 + y}; }

    EventCamera* camera = nullptr;
    std::vector<std::string> heard;
    Vector2 dragged{0};
};

TEST_F(Events, ATapPressesReleasesAndClicksWhatIsUnderIt) {
    Panel& panel = AddPanel();
    AddButton(panel, "ok", {-40, 0});
    Step();
    Tap(Screen(-40, 10));
    EXPECT_THAT(heard, ElementsAre("press ok", "release ok", "click ok"));

    heard.clear();
    // No button lies here, and the one pressed before must not hear of it either.
    Tap(Screen(40, 0));
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Events, TheWidgetDrawnOnTopTakesTheTouchWhereverItsColliderIs) {
    Panel& lower = AddPanel(R"("depth": 1)");
    Panel& upper = AddPanel(R"("depth": 2)");
    SceneObject& under = AddButton(upper, "under", {0, 0}, 1);
    AddButton(upper, "over", {10, 0}, 5);
    SceneObject& far = AddButton(lower, "far", {-10, 0}, 100);
    // The lower panel's button is nearer the camera, but a higher panel draws over it.
    far.GetTransform().SetLocalPosition({-10, 0, -5});
    Step();
    // Along x, under spans -20 to 20, over -10 to 30 and far -30 to 10. A touch at 5 therefore
    // meets all three, and one at -25 meets far alone. The depth of 100 does not help far, because
    // panel depth is compared first.
    Tap(Screen(5, 0));
    EXPECT_THAT(heard, ElementsAre("press over", "release over", "click over"));

    heard.clear();
    Tap(Screen(-25, 0));
    EXPECT_THAT(heard, ElementsAre("press far", "release far", "click far"));

    heard.clear();
    // Now 9 against the 5 of over, in the same panel, so the order of the two turns round.
    under.GetComponent<Widget>()->SetDepth(9);
    Step();
    Tap(Screen(5, 0));
    EXPECT_THAT(heard, ElementsAre("press under", "release under", "click under"));
}

TEST_F(Events, ACollidersPartThatItsPanelClipsAwayTakesNoTouch) {
    Panel& list = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 100, 40])");
    // The button spans 10 to 50 in height, but the clip region ends at 20. The collider is hit at
    // both 25 and 15, yet only the latter is visible.
    AddButton(list, "item", {0, 30});
    Step();
    Tap(Screen(0, 25));
    EXPECT_THAT(heard, IsEmpty());
    Tap(Screen(0, 15));
    EXPECT_THAT(heard, ElementsAre("press item", "release item", "click item"));
}

TEST_F(Events, ADragPastTheThresholdIsNoClickAndDropsOnWhatItEndsOver) {
    Panel& panel = AddPanel();
    AddButton(panel, "card", {-50, 0});
    AddButton(panel, "slot", {50, 0});
    Step();
    Drag(Screen(-50, 0), Screen(50, 0), 10);
    EXPECT_THAT(heard,
                ElementsAre("press card", "drag start card", "release card", "drop card on slot", "drag end card"));
    // The deltas add up to the whole way from -50 to 50, so the distance covered before the drag
    // started is not lost.
    EXPECT_NEAR(dragged.x, 100, 0.5f);
    EXPECT_NEAR(dragged.y, 0, 0.5f);

    heard.clear();
    Drag(Screen(-50, 0), Screen(-40, 0), 4);
    EXPECT_THAT(heard, ElementsAre("press card", "release card", "click card")) << "within the thresholds";
}

TEST_F(Events, AnObjectDestroyedWhilePressedHearsNoMore) {
    Panel& panel = AddPanel();
    SceneObject& button = AddButton(panel, "gone", {0, 0});
    Step();
    Finger(Touch::Phase::Began, Screen(0, 0));
    button.Destroy();
    Step();
    // Neither a release nor a click may follow, although the click callback belongs to the camera
    // and still exists.
    Finger(Touch::Phase::Ended, Screen(0, 0));
    EXPECT_THAT(heard, ElementsAre("press gone"));
}

} // namespace
} // namespace tarsk::test
