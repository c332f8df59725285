/*
 * Checks the life of objects and components in a scene: the order of their steps, destruction,
 * searches, scene changes, transforms and routines. A probe component passes the name of each step
 * to a function given by the test, and the recording version appends it to a list in the fixture
 * that the tests compare. Some steps run at once, such as waking, and others wait for a Step, so
 * where a test calls Step is part of what it checks. The routine tests reuse that list for notes
 * of when their waits ended.
 */
#include "engine/scene/RegisterType.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// Records its steps, and lets a test act inside any of them.
class Probe final : public Component {
public:
    using Hook = std::function<void(Probe&, const std::string& step)>;

    // The hook has to come in through the constructor: AddComponent already runs Awake and
    // OnEnable before it returns, so one set afterwards would miss them.
    explicit Probe(Hook hook) : hook_(std::move(hook)) {}

private:
    void Awake() override { hook_(*this, "Awake"); }
    void OnEnable() override { hook_(*this, "OnEnable"); }
    void Start() override { hook_(*this, "Start"); }
    void Update() override { hook_(*this, "Update"); }
    void LateUpdate() override { hook_(*this, "LateUpdate"); }
    void OnDisable() override { hook_(*this, "OnDisable"); }
    void OnDestroy() override { hook_(*this, "OnDestroy"); }
    void OnApplicationPause(bool paused) override { hook_(*this, paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { hook_(*this, "Quit"); }

    Hook hook_;
};

class Scenes : public EngineTest {
protected:
    // The lambda writes into the fixture, so steps of several recorders end up in one list in the
    // order they ran.
    Probe& AddRecorder(SceneObject& object) {
        return object.AddComponent<Probe>([this](Probe&, const std::string& step) { steps.push_back(step); });
    }
    // Empties the list as it returns it, so the next check sees only what came later.
    std::vector<std::string> TakeSteps() { return std::exchange(steps, {}); }

    std::vector<std::string> steps;
};

TEST_F(Scenes, StepsRunInTheirOrderFromWakingToQuitting) {
    AddRecorder(SceneObject::Create("a"));
    // No frame has run yet: waking and enabling happen while the component is added, and Start
    // waits for the first frame.
    EXPECT_THAT(TakeSteps(), ElementsAre("Awake", "OnEnable"));
    Step(2);
    EXPECT_THAT(TakeSteps(), ElementsAre("Start", "Update", "LateUpdate", "Update", "LateUpdate"));
    application->SetPaused(true);
    application->SetPaused(false);
    Quit();
    EXPECT_THAT(TakeSteps(), ElementsAre("Pause", "Resume", "Quit", "OnDisable", "OnDestroy"));
}

TEST_F(Scenes, AComponentBelowAnInactiveObjectWakesWhenThatIsActivated) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    AddRecorder(SceneObject::Create("child", &parent.GetTransform()));
    Step();
    EXPECT_THAT(TakeSteps(), IsEmpty());

    // All three switches happen between two frames. Waking happens once, enabling follows each
    // switch at once, and Start still comes a single time, in the next frame.
    parent.SetActive(true);
    parent.SetActive(false);
    parent.SetActive(true);
    Step();
    EXPECT_THAT(TakeSteps(),
                ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(Scenes, HandlesEmptyWhenTheFrameOfTheDestructionEnds) {
    const Handle<SceneObject> parent = &SceneObject::Create("parent");
    const Handle<SceneObject> child = &SceneObject::Create("child", &parent->GetTransform());
    const Handle<Probe> probe = &AddRecorder(*child);
    // Wraps the function so that it does nothing once the probe is gone; that is why "called" is
    // not the last entry below.
    const auto callback = WhileAlive(probe.Get(), [this] { steps.emplace_back("called"); });

    parent->Destroy();
    // Destroy only marks the objects, so the handles stay usable until the frame ends.
    EXPECT_TRUE(parent && child && probe);
    Step();
    EXPECT_FALSE(parent || child || probe);
    // Using an empty handle throws instead of following a null pointer.
    EXPECT_THROW(child->Name(), Error);
    callback();
    EXPECT_EQ(steps.back(), "OnDestroy");
    EXPECT_EQ(Scene::Current().Find("child"), nullptr);
}

// Runs each of the seven actions inside each of the seven steps, 49 rounds. A round also adds a
// recorder to an uninvolved object from inside the step, and that recorder must start once and be
// destroyed once whatever happened around it.
TEST_F(Scenes, AnyStepMayAddAndDestroyComponentsAndObjects) {
    using Mischief = void (*)(Probe&);
    const Mischief mischiefs[] = {
        [](Probe& self) { self.Destroy(); },
        [](Probe& self) { self.DestroyNow(); },
        [](Probe& self) { self.Owner().Destroy(); },
        [](Probe& self) { self.Owner().DestroyNow(); },
        [](Probe& self) { self.GetTransform().Root().Owner().DestroyNow(); },
        [](Probe& self) { self.GetTransform().SetParent(nullptr, Transform::Keep::World); },
        [](Probe& self) { self.Owner().SetActive(false); },
    };
    Step();
    // Taken after a frame, so that nothing left over from the setup is counted. Each round must
    // come back to this number, or it has leaked an object.
    const std::size_t before = ObjectStore::Current().Count();
    for (const std::string when : {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        for (const Mischief mischief : mischiefs) {
            SceneObject& bystander = SceneObject::Create("bystander");
            SceneObject& object = SceneObject::Create("object", &SceneObject::Create("root").GetTransform());
            bool acted = false;
            object.AddComponent<Probe>([&](Probe& self, const std::string& step) {
                // Acts on the first matching step only. Update comes again every frame, and an
                // action may itself set off OnDisable or OnDestroy, which would otherwise enter it
                // again. The flag is set only when the step matches, because || stops early.
                if (step != when || std::exchange(acted, true)) return;
                AddRecorder(bystander);
                mischief(self);
            });
            Step();
            // Found by name because the action may have destroyed it already. For the OnDisable
            // and OnDestroy rounds, this destruction is what usually brings the step about.
            if (SceneObject* root = Scene::Current().Find("root")) root->Destroy();
            // Two frames, since a recorder added while the first one ends gets its Start in the
            // second.
            Step(2);
            EXPECT_EQ(std::ranges::count(steps, "Start"), 1) << when;
            // Also ends any acting probe that is left, whose hook refers to variables of this
            // round.
            Scene::Current().Clear();
            Step();
            EXPECT_EQ(std::ranges::count(TakeSteps(), "OnDestroy"), 1) << when;
            EXPECT_EQ(ObjectStore::Current().Count(), before) << when;
        }
    }
}

// The recorder sits on the same object as the throwing component and must still get its Update and
// LateUpdate.
TEST_F(Scenes, AFailingStepIsLoggedAndTheFrameGoesOn) {
    SceneObject& object = SceneObject::Create("a");
    object.AddComponent<Probe>([](Probe&, const std::string& step) {
        if (step == "Update") throw Error("broken");
    });
    AddRecorder(object);
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre("broken"));
    EXPECT_THAT(steps, IsSupersetOf({"Update", "LateUpdate"}));
}

TEST_F(Scenes, SearchesSeeActiveObjectsByNamePathAndTag) {
    Make(R"({"name": "a", "children": [{"name": "b", "children": [{"name": "c", "tag": "T"}]},
                                      {"name": "off", "active": false, "tag": "U"}]})");
    const Scene& scene = Scene::Current();
    ASSERT_NE(scene.Find("c"), nullptr);
    // A path without a leading slash may begin at any depth, while one with a slash begins at a
    // root, so "/b" below finds nothing. Steps cannot be skipped either, as "a/c" shows.
    EXPECT_EQ(scene.Find("b/c"), scene.Find("c"));
    EXPECT_EQ(scene.Find("/a/b/c"), scene.FindWithTag("T"));
    for (const char* path : {"/b", "off", "a/off", "a/c"}) EXPECT_EQ(scene.Find(path), nullptr) << path;
    EXPECT_EQ(scene.FindWithTag("U"), nullptr);
    // Asking a parent for its child does find an inactive one.
    EXPECT_NE(scene.Find("a")->Child("off"), nullptr);
}

TEST_F(Scenes, LoadingASceneKeepsOnlyTheObjectsThatAskedForIt) {
    const Handle<SceneObject> kept = &SceneObject::Create("kept");
    const Handle<SceneObject> dropped = &SceneObject::Create("dropped");
    kept->KeepAcrossScenes();
    Scene::Current().Load(
        static_cast<Template&>(AddAsset("next.prefab", R"({"name": "next", "children": [{"name": "new"}]})")));
    Step();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    // The template's own root does not become an object on top: its children are the roots of the
    // scene, and its name becomes the scene's name.
    EXPECT_NE(Scene::Current().Find("/new"), nullptr);
    EXPECT_EQ(Scene::Current().Name(), "next");
}

TEST_F(Scenes, TransformsComposeAndKeepTheirWorldPlaceOnRequest) {
    Transform& parent = Make(R"({"position": [10, 0], "rotation": [0, 0, 90], "scale": [2, 2, 2],
                                 "children": [{"name": "child", "position": [1, 0]}]})")
                            .GetTransform();
    Transform& child = *parent.Find("child");
    // Scale, then rotation, then position: (1, 0) doubles to (2, 0), turns to (0, 2) and moves to
    // (10, 2).
    EXPECT_THAT(child.Position(), Near({10, 2, 0}));
    parent.SetLocalPosition({0, 0, 0});
    EXPECT_THAT(child.Position(), Near({0, 2, 0}));
    // A transform cannot go below its own child, as that would close a loop.
    EXPECT_THROW(parent.SetParent(&child, Transform::Keep::Local), Error);

    // With no parent left, the local values must take over the whole world place: position, the
    // turn of 90 and the scale of 2.
    child.SetParent(nullptr, Transform::Keep::World);
    EXPECT_THAT(child.LocalPosition(), Near({0, 2, 0}));
    EXPECT_THAT(child.LocalEulerAngles(), Near({0, 0, 90}));
    EXPECT_THAT(child.LocalScale(), Near({2, 2, 2}));
    child.SetLocalEulerAngles({20, 30, 40});
    EXPECT_THAT(child.LocalEulerAngles(), Near({20, 30, 40}));
}

class Routines : public Scenes {
protected:
    // Notes what ended and in which frame. Both parameters are taken by value because a coroutine
    // keeps its parameters across the wait, while a reference could outlive what it refers to.
    Routine Note(Wait wait, std::string what) {
        co_await wait;
        steps.push_back(fmt::format("{}@{}", what, Clock::Current().FrameCount()));
    }
    // The hook does nothing, so the list holds only what the routines write.
    Probe& NewOwner() {
        return SceneObject::Create("owner").AddComponent<Probe>([](auto&&...) {});
    }
};

TEST_F(Routines, EachWaitEndsInItsFrame) {
    Probe& owner = NewOwner();
    Clock::Current().SetTimeScale(0.5f);
    owner.StartRoutine(Note(Wait::Seconds(1), "game"));
    owner.StartRoutine(Note(Wait::RealSeconds(1), "real"));
    owner.StartRoutine(Note(Wait::EndOfFrame(), "end"));
    owner.StartRoutine(Note(Wait::Frame(), "frame"));
    // The lambda captures nothing and gets everything as arguments, because captures would die
    // with the temporary lambda while the routine is still waiting. Note is protected, so its
    // address has to be taken through the test's own class, and a call through a plain Routines&
    // would not compile.
    owner.StartRoutine([](Routines& test, auto note) -> Routine {
        co_await Wait::Until([] { return Clock::Current().FrameCount() >= 5; });
        co_await (test.*note)(Wait::Frame(), "nested");
    }(*this, &Routines_EachWaitEndsInItsFrame_Test::Note));
    Step(70);
    // Half speed stretches one game second to 60 frames against 30 for a real one. The nested wait
    // begins in frame 5 and takes one more.
    EXPECT_THAT(steps, ElementsAre("frame@1", "end@1", "nested@6", "real@30", "game@60"));
}

// The counter is held by value in the routine, so its use count tells whether the routine still
// exists.
Routine Hold(std::shared_ptr<int> counter) {
    while (true) {
        ++*counter;
        co_await Wait::Frame();
    }
}

TEST_F(Routines, ARoutineEndsAndLetsGoWithItsOwnerButNotWhenThatIsOnlyDisabled) {
    const std::function<void(Probe&)> endings[] = {
        [](Probe& owner) { owner.DestroyNow(); },
        [](Probe& owner) { owner.Owner().DestroyNow(); },
        [](Probe& owner) { owner.Owner().SetActive(false); },
        [](Probe& owner) { owner.StopAllRoutines(); },
    };
    for (const auto& end : endings) {
        Probe& owner = NewOwner();
        const auto counter = std::make_shared<int>();
        owner.StartRoutine(Hold(counter));
        // Disabling the component alone does not stop the routine: it counted 1 when started and
        // counts 2 in the next frame.
        owner.SetEnabled(false);
        Step();
        end(owner);
        // Only the test's own pointer is left, so the routine was released at once and not at the
        // next frame.
        EXPECT_EQ(counter.use_count(), 1);
        Step();
        EXPECT_EQ(*counter, 2);
    }
}

Routine Fail() {
    co_await Wait::Frame();
    throw Error("inner failure");
}

// The failure of an awaited routine comes out of the co_await and can be caught here like any
// exception.
Routine DestroyOwnerThenWait(Component& owner, std::vector<std::string>& steps) {
    try {
        co_await Fail();
    } catch (const Error& failure) {
        steps.emplace_back(failure.what());
    }
    // Destroying the owner from inside does not cut the routine off at once: it runs on to its
    // next wait, with the owner's name still readable, and is not resumed after that.
    owner.Owner().DestroyNow();
    steps.push_back(owner.Name());
    co_await Wait::Frame();
    steps.emplace_back("too late");
}

TEST_F(Routines, FailuresReachTheCallerOrTheLogAndARoutineMayDestroyItsOwner) {
    Probe& owner = NewOwner();
    owner.StartRoutine(Fail());
    owner.StartRoutine(DestroyOwnerThenWait(owner, steps));
    // More frames than the routines need, so that "too late" would have time to appear.
    Step(3);
    EXPECT_THAT(steps, ElementsAre("inner failure", "owner"));
    // One entry, from the routine started directly. The failure caught by the other one does not
    // reach the log.
    EXPECT_THAT(TakeErrors(), ElementsAre("inner failure"));
}

} // namespace
} // namespace tarsk::test
