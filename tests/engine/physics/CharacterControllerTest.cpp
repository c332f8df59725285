/*
 * Moves a character through a trigger and past a plain collider and checks what listeners on both
 * sides hear. A Witness sits on the walker and on the gate, and each writes down the name of the
 * other object. Overlaps are looked for when the character moves and when a frame steps, and a
 * pair already inside must not be announced again. The last test casts rays at the character's
 * shape.
 */
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/RegisterType.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// Writes down what passes through triggers, as the listener on one side sees it.
class Witness final : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override { seen.push_back("enter " + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { seen.push_back("exit " + other.Owner().Name()); }
    std::vector<std::string> seen;

    static void Describe(auto& type) { type.Class("Test.Witness", Extends<Component>); }
};

class Characters : public EngineTest {
protected:
    // Registered in the constructor, ahead of SetUp, because the objects made there name the type
    // in their JSON.
    Characters() { RegisterType<Witness>(); }

    void SetUp() override {
        EngineTest::SetUp();
        // The walker reaches 0.5 to either side of its position and the gate spans x from 4.5 to
        // 5.5, so they overlap while the walker's x lies between 4 and 6.
        walker = Make(R"({"name": "walker", "components": [
                           {"type": "CharacterController", "radius": 0.5, "center": [0, 1, 0]}, {"type": "Witness"}]})")
                     .GetComponent<CharacterController>();
        gate = &Make(R"({"name": "gate", "position": [5, 0, 0], "components": [
                          {"type": "BoxCollider", "isTrigger": true, "size": [1, 4, 1]}, {"type": "Witness"}]})");
        Make(R"({"name": "wall", "position": [8, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 4, 1]}]})");
        Step();
    }

    std::vector<std::string>& Seen(SceneObject& object) { return object.GetComponent<Witness>()->seen; }

    CharacterController* walker = nullptr;
    SceneObject* gate = nullptr;
};

TEST_F(Characters, BothSidesHearAsTheFigureEntersAndLeavesATriggerOnlyOnce) {
    walker->Move({3.9f, 0, 0});
    EXPECT_THAT(Seen(walker->Owner()), IsEmpty()) << "the edges are 0.1 apart";
    // At 4.1 the walker is inside and at 4.6 it still is; neither the second move nor the step may
    // add another "enter".
    walker->Move({0.2f, 0, 0});
    walker->Move({0.5f, 0, 0});
    Step();
    EXPECT_THAT(Seen(walker->Owner()), ElementsAre("enter gate"));
    EXPECT_THAT(Seen(*gate), ElementsAre("enter walker"));

    // At 6.1 the walker's rear edge is at 5.6, past the gate. The exit is heard within Move,
    // without a step.
    walker->Move({1.5f, 0, 0});
    EXPECT_THAT(Seen(*gate), ElementsAre("enter walker", "exit walker"));
    walker->Move({3, 0, 0});
    EXPECT_THAT(Seen(walker->Owner()), ElementsAre("enter gate", "exit gate")) << "a plain collider is no trigger";
    EXPECT_FLOAT_EQ(walker->GetTransform().Position().x, 9.1f) << "it passes through colliders";
}

TEST_F(Characters, ATriggerThatMovesOntoTheFigureOrAFigureThatGoesIsNoticed) {
    gate->GetTransform().SetPosition({0.5f, 0, 0});
    // The gate moved without a Move of the walker, so the overlap is found by the step.
    Step();
    EXPECT_THAT(Seen(*gate), ElementsAre("enter walker"));
    // Disabling the character ends the overlap at once; a listener is not left waiting for an
    // exit.
    walker->SetEnabled(false);
    EXPECT_THAT(Seen(*gate), ElementsAre("enter walker", "exit walker"));
}

TEST_F(Characters, ARayHitsTheFigureAsASphere) {
    const std::optional<RaycastHit> hit = Physics::Current().Raycast({{0, 1, -10}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), walker);
    // The sphere's centre is at z = 0 and its radius 0.5, so a ray from z = -10 meets it after
    // 9.5.
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    EXPECT_FALSE(Physics::Current().Raycast({{0, 1.6f, -10}, {0, 0, 1}})) << "above its radius";
}

} // namespace
} // namespace tarsk::test
