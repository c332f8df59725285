/*
 * Tests how the UI manager stacks, covers, reopens and closes layers, how it blocks input while
 * doing so, and what the back key does to the stack. The fixture packs a folder of small test
 * layers once, then boots a fresh application from that package for each test. The layer scripts
 * append to a Lua table `calls`, and Calls() reads and empties it, so a test usually opens its
 * layers, calls Calls() to discard that history, acts, and then compares the new calls and the
 * stack.
 */
#include "client/content/BundleManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Panel.h"
#include "tests/client/ui/ScreenTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

// These two name the isPop argument, so that a test reads Open("A", Full) and not a bare false.
constexpr bool Full = false;
constexpr bool Popup = true;

/// The base game and the layers of tests/client/ui/layers, whose scripts record each call as "Layer.Function".
class Layers : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        // Packing is done once, and the folder stays until the suite ends because SetUp and the
        // back key cases boot from it.
        packed_.emplace();
        Pack({SourceFolder() / "tests/client/ui/layers"}, packed_->Root());
    }
    static void TearDownTestSuite() { packed_.reset(); }

    void SetUp() override {
        Boot(packed_->Root() / "package");
        // Gives the test an empty record, whatever the boot has left in it.
        Scripts().DoString("calls = {}");
    }

    void Open(const std::string& name, bool isPop) {
        ui->CreateLayer("Prefabs/Test/" + name + ".prefab", isPop, {});
        // Templates load over several frames, so the layer is awaited by its short name. A failed
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(StepUntil([&] { return ui->HasLayer(name); })) << name;
        Step();
    }

    /// The layers that had `function` called, in order, since the last look; all calls for an empty name.
    std::vector<std::string> Calls(const std::string& function = "") {
        std::vector<std::string> found;
        // Lua() hands back text, so the length has to be parsed. Lua arrays start at 1, hence the
        // loop from 1 up to and including count.
        const int count = std::stoi(Lua("#calls"));
        for (int i = 1; i <= count; ++i) {
            const std::string call = Lua(fmt::format("calls[{}]", i));
            if (function.empty()) {
                found.push_back(call);
            } else if (call.ends_with("." + function)) {
                // Cuts the dot and the function name: "B.OnHide" has 8 characters, less 6 for
                // "OnHide" and 1 for the dot leaves "B". Entries without a dot, such as
                // "OnWillInit false", turn up only in the unfiltered list.
                found.push_back(call.substr(0, call.size() - function.size() - 1));
            }
        }
        // The whole record goes, including calls that the filter skipped. Two filtered looks in a
        // row therefore can't examine the same action.
        Scripts().DoString("calls = {}");
        return found;
    }

    // The layer must be on the stack, because the result of the lookup is used without a check.
    bool Shown(const std::string& name) { return ui->GetLayerByName(name)->IsActiveInHierarchy(); }
    int DepthOf(const std::string& path) {
        return Scene::Current().Find(path)->GetComponent<toolkit::Panel>()->Depth();
    }
    void Hook(const std::string& call, const std::string& body) {
        // The body is pasted in as Lua source and the key sits in single quotes, so the key must
        // not contain one. Keys have the recorded form, "Layer.Function".
        Scripts().DoString(fmt::format("hooks['{}'] = function() {} end", call, body));
    }

    static inline std::optional<TempFolder> packed_;
};

TEST_F(Layers, AFullLayerHidesEverythingBeneathItFromTheTopDown) {
    Open("A", Full);
    Open("B", Popup);
    Open("C", Popup);
    EXPECT_TRUE(Shown("A") && Shown("B") && Shown("C"));
    // Each popup lies 20 above the layer before it: B at 20, C at 40. The inner panel's own offset
    // of 5 makes it 45.
    EXPECT_EQ(DepthOf("B"), 20);
    EXPECT_EQ(DepthOf("C"), 40);
    EXPECT_EQ(DepthOf("C/inner"), 45) << "a panel inside keeps its offset";
    Calls();

    Open("D", Full);
    EXPECT_THAT(Calls("OnHide"), ElementsAre("C", "B", "A"));
    EXPECT_FALSE(Shown("A") || Shown("B") || Shown("C"));
    // A full layer starts again at depth 0, even with three layers beneath it.
    EXPECT_EQ(DepthOf("D"), 0);
}

TEST_F(Layers, APopupLeavesThePopupsBeneathItAndTheFirstFullLayerAndHidesTheRest) {
    Open("A", Full);
    Open("B", Full);
    // Opening B has just hidden A. Without this look, that OnHide would be counted against C
    // below.
    Calls();
    Open("C", Popup);
    EXPECT_THAT(Calls("OnHide"), IsEmpty()) << "A was hidden by B already";
    EXPECT_TRUE(Shown("B") && Shown("C"));
    EXPECT_FALSE(Shown("A"));
}

TEST_F(Layers, AnOpenLayerIsRaisedAndInitialisedAgain) {
    Open("A", Full);
    Open("B", Popup);
    Open("C", Popup);
    Calls();
    std::vector<std::string> answered;
    // The template is already in use, so the callback runs inside this call and the test needs no
    // frame in between.
    ui->CreateLayer("Prefabs/Test/A.prefab", false, [&](SceneObject* layer) { answered.push_back(layer->Name()); });
    EXPECT_THAT(answered, ElementsAre("A")) << "at once, without a load";
    EXPECT_THAT(Stack(), ElementsAre("B", "C", "A"));
    // A had only popups above it and was still shown. Raising it as a full layer first hides the
    // others from the top down, then runs its opening calls once more.
    EXPECT_THAT(Calls(), ElementsAre("C.OnHide", "B.OnHide", "OnWillInit false", "A.OnInit", "A.Start"));
    EXPECT_EQ(ui->Top()->GetTransform().SiblingIndex(), ui->UIParent()->ChildCount() - 1) << "drawn last";
}

TEST_F(Layers, TheCallsOfALayerComeInTheirOrderAndTheTemplateGoesBackThreeSecondsAfterIt) {
    Open("A", Full);
    EXPECT_THAT(Calls(), ElementsAre("OnWillInit false", "A.OnInit", "A.Start"));
    EXPECT_EQ(Lua("A.gameObject.name"), "A");
    Open("B", Full);
    BundleManager& bundles = *ioo::bundleManager();
    EXPECT_TRUE(bundles.isLoadedAsset("i6/prefabs/test/b.prefab"));

    ui->DestroyLayer("Prefabs/Test/B.prefab");
    EXPECT_THAT(Calls("Destroy"), ElementsAre("B"));
    // The script's table outlives the layer, but it no longer refers to the destroyed object.
    EXPECT_EQ(Lua("B.gameObject"), "nil");
    // The two waits bracket the three seconds: at 2.5 the template is still loaded, at 3.5 it is
    // gone.
    StepSeconds(2.5);
    EXPECT_TRUE(bundles.isLoadedAsset("i6/prefabs/test/b.prefab"));
    StepSeconds(1);
    EXPECT_FALSE(bundles.isLoadedAsset("i6/prefabs/test/b.prefab"));
}

TEST_F(Layers, InputIsBlockedWhileATemplateLoadsAndAWhileAfterAPopupOpens) {
    ui->CreateLayer("Prefabs/Test/A.prefab", false, {});
    // IsControlEnable() is true while input is blocked. The checks in this file and in the message
    // tests read it that way round.
    EXPECT_TRUE(ui->IsControlEnable());
    ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("A"); }));
    Step(2);
    EXPECT_FALSE(ui->IsControlEnable()) << "a full layer unblocks in the next frame";

    ui->CreateLayer("Prefabs/Test/B.prefab", true, {});
    ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("B"); }));
    // A popup holds the block for a while after it appears: still blocked after 0.2 seconds, free
    // by 0.4.
    StepSeconds(0.2);
    EXPECT_TRUE(ui->IsControlEnable());
    StepSeconds(0.2);
    EXPECT_FALSE(ui->IsControlEnable());
}

TEST_F(Layers, ASecondRequestWhileTheTemplateLoadsIsRefusedAndAMissingTemplateUnblocks) {
    int answers = 0;
    ui->CreateLayer("Prefabs/Test/A.prefab", false, [&](SceneObject*) { ++answers; });
    // The first load is still pending here. The refused request also loses its callback, which is
    // why `answers` ends at 1 and not 2.
    ui->CreateLayer("Prefabs/Test/A.prefab", false, [&](SceneObject*) { ++answers; });
    ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("A"); }));
    Step(2);
    EXPECT_EQ(answers, 1);
    EXPECT_THAT(Logged(), Contains(HasSubstr("warning loading layer A multi times")));

    ui->CreateLayer("Prefabs/Test/Nowhere.prefab", false, [&](SceneObject*) { ++answers; });
    Step(3);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(ui->IsControlEnable());
    EXPECT_THAT(Stack(), ElementsAre("A"));
    TakeErrors();
}

TEST_F(Layers, BackwardClosesTheTopFromAnythingInsideItAndFromBelowClosesEverythingAboveToo) {
    Open("A", Full);
    Open("B", Full);
    Open("C", Popup);
    // Backward accepts an object inside a layer as well as the layer itself, and returns the layer
    // that is on top afterwards.
    EXPECT_EQ(ui->Backward(ui->Top()->Child("inner")), ui->GetLayerByName("B"));
    EXPECT_THAT(Stack(), ElementsAre("A", "B"));
    Open("C", Popup);
    Open("D", Popup);
    Calls();
    // The stack is A, B, C, D. Going back from B closes D, C and then B, which leaves A.
    EXPECT_EQ(ui->Backward(ui->GetLayerByName("B")), ui->GetLayerByName("A"));
    EXPECT_THAT(Calls("Destroy"), ElementsAre("D", "C", "B"));
    EXPECT_EQ(ui->Backward(ui->Top()), nullptr) << "the root stays";
    EXPECT_THAT(Stack(), ElementsAre("A"));
    TakeErrors();
}

TEST_F(Layers, BackingToTheLotteryAsksItToShowItselfAgain) {
    Open("LotteryDrawPanel", Full);
    Open("A", Full);
    Open("B", Popup);
    Calls();
    // The extra ShowLotteryUIByReturn call comes before the usual OnShow and OnRefresh of a layer
    // that is uncovered.
    EXPECT_EQ(ui->BackTo("Prefabs/Test/LotteryDrawPanel.prefab"), ui->Root());
    EXPECT_THAT(Calls(), ElementsAre("B.Destroy", "A.Destroy", "LotteryDrawPanel.ShowLotteryUIByReturn",
                                     "LotteryDrawPanel.OnShow", "LotteryDrawPanel.OnRefresh"));
    EXPECT_EQ(ui->BackTo("LotteryDrawPanel"), nullptr) << "one layer is no stack to go back in";
    TakeErrors();
}

TEST_F(Layers, AnObjectOutsideTheStackCanBeDrivenByALayerTable) {
    SceneObject& object = SceneObject::Create("loose", ui->UIParent());
    ui->AddBaseLua(&object, "Prefabs/Test/C.prefab");
    // The object takes the name of the prefab in the path. It gets the opening calls up to OnInit
    // but never joins the stack.
    EXPECT_EQ(object.Name(), "C");
    EXPECT_THAT(Calls(), ElementsAre("OnWillInit true", "C.OnInit"));
    EXPECT_EQ(ui->LayerCount(), 0);

    Open("D", Full);
    Calls();
    // This runs the table's Destroy step and leaves the object in place. DestroyLayer must then
    // not run that step a second time.
    ui->DestroyBaseLua("D");
    EXPECT_THAT(Calls(), ElementsAre("D.Destroy"));
    EXPECT_TRUE(ui->HasLayer("D")) << "the object stays";
    ui->DestroyLayer("D");
    EXPECT_THAT(Calls(), IsEmpty()) << "its destroy step ran already";
}

TEST_F(Layers, CountingFromEitherEnd) {
    EXPECT_EQ(ui->Top(), nullptr);
    EXPECT_EQ(ui->LayerCount(), 0);
    Open("A", Full);
    Open("B", Popup);
    Open("C", Popup);
    // TopN and RootN count from 1, GetLayer from 0. With A, B, C on the stack, TopN(3) is A and
    // GetLayer(1) is B, while 0 or a number past the count gives null.
    EXPECT_EQ(ui->TopN(1), ui->Top());
    EXPECT_EQ(ui->RootN(1), ui->Root());
    EXPECT_EQ(ui->TopN(3), ui->Root());
    EXPECT_EQ(ui->TopN(0), nullptr);
    EXPECT_EQ(ui->RootN(ui->LayerCount() + 1), nullptr);
    EXPECT_EQ(ui->GetLayer(1)->Name(), "B");
    EXPECT_TRUE(ui->HasLayer("Prefabs/Test/B.prefab"));
    EXPECT_TRUE(ui->InLayer("C") && ui->IsRootLayer("A") && !ui->InRoot());
    // The search goes from the object up to the layer that holds it. The UI root lies above the
    // layers, so it belongs to none.
    EXPECT_EQ(ui->GetUIOfObject(ui->Top()->Child("inner")), ui->Top());
    EXPECT_EQ(ui->GetUIOfObject(&ui->UIRoot()->Owner()), nullptr);
}

/// What the back key does, by the stack and the names on it.
TEST_F(Layers, TheBackKeyFollowsTheFirstRuleThatApplies) {
    // Layers are listed from the bottom up. `hooks` is the body given to
    // MainUIPanel.OnEscapeKeyDown, empty for no hook.
    struct Case {
        std::vector<std::pair<std::string, bool>> layers;
        std::string hooks;
        std::vector<std::string> calls;
        std::vector<std::string> stackAfter;
        bool quits = false;
    };
    // Names on the stack decide first. PopItemPanel over the lottery gets SpecialReturn, and
    // DialogPanel over LoginPanel quits, but over another layer it is asked. MainUIPanel at the
    // bottom is asked, and true keeps the popup while false lets it close. Otherwise the top layer
    // closes, and a root on its own quits, except LoginPanel, which is asked.
    const std::vector<Case> cases{
        {{{"LotteryDrawPanel", Full}, {"PopItemPanel", Popup}},
         "",
         {"PopItemPanel.SpecialReturn"},
         {"LotteryDrawPanel", "PopItemPanel"}},
        {{{"LoginPanel", Full}, {"DialogPanel", Popup}}, "", {}, {"LoginPanel", "DialogPanel"}, true},
        {{{"A", Full}, {"DialogPanel", Popup}}, "", {"DialogPanel.OnEscapeKeyDown"}, {"A", "DialogPanel"}},
        {{{"MainUIPanel", Full}, {"B", Popup}}, "return true", {"MainUIPanel.OnEscapeKeyDown"}, {"MainUIPanel", "B"}},
        {{{"MainUIPanel", Full}, {"B", Popup}},
         "return false",
         {"MainUIPanel.OnEscapeKeyDown", "B.Destroy", "MainUIPanel.OnRefresh"},
         {"MainUIPanel"}},
        {{{"A", Full}, {"B", Full}}, "", {"B.Destroy", "A.OnShow", "A.OnRefresh"}, {"A"}},
        {{{"LoginPanel", Full}}, "", {"LoginPanel.OnEscapeKeyDown"}, {"LoginPanel"}},
        {{{"A", Full}}, "", {}, {"A"}, true},
    };
    for (const Case& c : cases) {
        // SetUp has booted already, and each case needs an empty stack and an unset quit flag, so
        // the application is restarted every time.
        Quit();
        Boot(packed_->Root() / "package");
        for (const auto& [name, isPop] : c.layers) Open(name, isPop);
        if (!c.hooks.empty()) Hook("MainUIPanel.OnEscapeKeyDown", c.hooks);
        Calls();
        Press(Key::Back);
        EXPECT_THAT(Calls(), ElementsAreArray(c.calls)) << c.layers.back().first;
        EXPECT_THAT(Stack(), ElementsAreArray(c.stackAfter)) << c.layers.back().first;
        EXPECT_EQ(ioo::gameManager()->PressedQuit(), c.quits) << c.layers.back().first;
    }
}

TEST_F(Layers, ALayerRenamedIntoTheLotteryItemPopupIsNotAskedAndTheKeyPressEnds) {
    Open("LotteryDrawPanel", Full);
    Open("B", Popup);
    // Only the object's name changes; its script table is still B's. The lottery rule matches by
    // name, logs an error and ends the key press, so B is not closed either.
    ui->Top()->SetName("PopItemPanel");
    Calls();
    Press(Key::Back);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_THAT(Stack(), ElementsAre("LotteryDrawPanel", "PopItemPanel"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Do some change for PopItemPanel")));
}

TEST_F(Layers, WithAnActiveLoopTaskObjectTheBackKeyOnTheRootAsksItsLayer) {
    Open("A", Full);
    // Without this object, a back press on a lone A would quit, as the last case of the table
    // above shows.
    SceneObject::Create("LoopTaskSelectRole");
    Calls();
    Press(Key::Back);
    EXPECT_THAT(Calls(), ElementsAre("A.DestroyLoopRole"));
    EXPECT_FALSE(ioo::gameManager()->PressedQuit());
}

TEST_F(Layers, LayerScriptsThatFailOrChangeTheStackInsideTheirCallsLeaveItWhole) {
    Hook("A.OnInit", "error('broken layer')");
    Open("A", Full);
    Step(2);
    // An error in OnInit must not leave the player blocked.
    EXPECT_FALSE(ui->IsControlEnable());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("broken layer")));

    // B opens C as it starts, C closes itself as it refreshes, and B destroys A behind the stack's back.
    Hook("B.Start", "Open('C', true)");
    Hook("B.OnHide", "Object.Destroy(A.gameObject)");
    Open("B", Full);
    ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("C"); }));
    StepSeconds(0.5);
    // C is a popup and leaves B shown, so B's OnHide hook has not run yet and A still exists.
    EXPECT_THAT(Stack(), ElementsAre("A", "B", "C"));
    // These two hooks call back into the manager while it is already closing layers for the key
    // press.
    Hook("C.Destroy", "ioo.uiManager:BacktoRoot()");
    Hook("B.OnRefresh", "ioo.uiManager:Backward(B.gameObject)");
    Press(Key::Back);
    Step(2);
    EXPECT_FALSE(ui->IsControlEnable());
    // How many layers survive is left open. What counts is that no entry is null and that a new
    // layer can still go on top.
    for (int i = 0; i < ui->LayerCount(); ++i) EXPECT_NE(ui->GetLayer(i), nullptr);
    Open("D", Full);
    EXPECT_EQ(ui->Top()->Name(), "D");
    TakeErrors();
}

TEST_F(Layers, TheLoadingPanelShowsItsContentOnlyAfterTheDelay) {
    SceneObject* loading = ui->MsgRoot()->Owner().Child("LoadingPanel");
    SceneObject* content = &loading->GetTransform().Child(0).Owner();
    ui->ShowLoading(1);
    Step();
    EXPECT_TRUE(loading->IsActiveSelf());
    EXPECT_FALSE(content->IsActiveSelf());
    StepSeconds(0.5);
    // Half of the one-second delay has passed, so the panel closes without its content having
    // appeared.
    ui->HideLoading();
    EXPECT_FALSE(loading->IsActiveSelf());
    ui->ShowLoading(0);
    EXPECT_TRUE(content->IsActiveInHierarchy()) << "without a delay the content shows at once";
    ui->HideLoading();

    ui->DisableControl();
    ui->DisableControl();
    EXPECT_TRUE(ui->IsControlEnable());
    // One enable undoes both disables, because the block is a flag.
    ui->EnableControl();
    EXPECT_FALSE(ui->IsControlEnable()) << "no count";
}

} // namespace
} // namespace tarsk::test
