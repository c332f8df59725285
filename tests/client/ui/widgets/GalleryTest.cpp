/*
 * Boots the packed sample game and drives its widget gallery with real touches, one test for each
 * kind of behaviour. The package is built once for the suite and shared, while each test boots
 * from it afresh and taps its way from the home screen to the gallery layer. The tests then look
 * up children of that layer by name and compare their state after a number of frames.
 */
#include "client/ui/common/UIAnimationEvent.h"
#include "client/ui/lists/UILoopScrollView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/toolkit/EventCamera.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ScrollView.h"
#include "tests/client/ui/ScreenTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The sample's widget gallery, opened from the home screen's chip.
class Gallery : public ScreenTest {
protected:
    // Packing happens once because each SetUp only reads the result; the folder has to stay until
    // the last test has booted from it.
    static void SetUpTestSuite() {
        packed_.emplace();
        Pack({SourceFolder() / "games/sample"}, packed_->Root());
    }
    static void TearDownTestSuite() { packed_.reset(); }
    void SetUp() override {
        Boot(packed_->Root() / "package");
        ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("MainUIPanel"); }));
        Step(3);
        TapAt(-144, -84);
        ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("WidgetsPanel"); }));
        Step(3);
        // Layers are kept in the order of opening here, so the one just opened is the last.
        gallery = ui->GetLayer(ui->LayerCount() - 1);
    }

    SceneObject* gallery = nullptr;
    static inline std::optional<TempFolder> packed_;
};

TEST_F(Gallery, TheLongListScrollsThroughItsEntriesUnderTheFinger) {
    auto& list = *gallery->Child("list")->GetComponent<UILoopScrollView>();
    EXPECT_EQ(list.DataCount(), 1000);
    EXPECT_EQ(list.GetItemList().front().obj->Name(), "entry1");
    // The finger travels 500 design units upward, which brings later rows in from below; the two
    // seconds after it let the list coast.
    Drag(Design(0, -300), Design(0, 200), 20);
    StepSeconds(2);
    EXPECT_GT(list.GetItemList().front().index, 3) << "rows went round to later entries";
    EXPECT_LE(list.GetItemList().size(), 10u);
}

TEST_F(Gallery, SparksRiseInTheListAndAreCutAtItsWindow) {
    SceneObject* list = gallery->Child("list");
    ASSERT_NE(list, nullptr);
    auto* sparks = list->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    StepSeconds(1);
    EXPECT_GT(sparks->ParticleCount(), 10);
    const Material& material = *sparks->SharedMaterial();
    EXPECT_EQ(material.GetShader()->Name(), "Particles/Additive 1") << "the variant for the list's one clipping panel";
    const Vector4 range = list->GetComponent<toolkit::Panel>()->DrawCallClipRange();
    // The material holds the reciprocal of the window's z, so a z of 200 would be stored as 0.005.
    EXPECT_THAT(material.GetVector("_ClipRange0").z, FloatEq(1 / range.z)) << "the list's window";
}

TEST_F(Gallery, AnAnimationEventReachesTheScriptsAsAMessageToTheLayerAFrameLater) {
    Scripts().DoString(R"(heard = "" function broadcastMsgTo(layer, name, text, object)
        heard = layer.name .. "|" .. name .. "|" .. text .. "|" .. object.name end)");
    SceneObject& title = *gallery->Child("title");
    auto& events = title.AddComponent<UIAnimationEvent>();
    title.SendMessage("OnAnimationEvent", Value(std::string("sparkle")));
    EXPECT_EQ(Lua("heard"), "") << "a frame later";
    Step();
    EXPECT_EQ(Lua("heard"), "WidgetsPanel|OnAnimationEvent|sparkle|title");

    // A layer that is no longer among the layers is told through the root layer.
    SceneObject& gone = SceneObject::Create("gone");
    // This object was never opened as a layer, so the message goes to MainUIPanel, with the
    // sender's name unchanged.
    events.panel = &gone;
    title.SendMessage("OnAnimationEvent", Value(std::string("again")));
    Step();
    EXPECT_EQ(Lua("heard"), "MainUIPanel|OnAnimationEvent|again|title");
}

} // namespace
} // namespace tarsk::test
