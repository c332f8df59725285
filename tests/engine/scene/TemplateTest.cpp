/*
 * Turns JSON templates into live objects and checks their fields, references, events and error
 * messages. Sample and Slot describe their members by name, and templates, events and messages
 * find them through those descriptions. The fixture registers Sample first, so that templates can
 * name it as a component type. Faulty templates must be refused with a message that tells the
 * place and must leave no objects behind.
 */
#include "engine/scene/RegisterType.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

struct Slot {
    Handle<Transform> place;
    // Kept when a template gives no count: {"place": "#in"} yields 1, while {"count": 4} leaves
    // the place null.
    int count = 1;

    static void Describe(auto& type) {
        type.Class("Test.Slot");
        type.Field("place", &Slot::place);
        type.Field("count", &Slot::count);
    }
};

class Sample final : public Component {
public:
    void Receive(const std::string& text) { received += text; }

    int number = 7;
    Color color;
    LogType kind = LogType::Log;
    Handle<Sample> partner;
    Handle<Texture> picture;
    std::vector<Slot> slots;
    Action onUse;
    std::string received;
    // Not described, so no template can set it; it stays 0 until Awake runs.
    int partnerNumberOnWaking = 0;

    static void Describe(auto& type) {
        type.Class("Test.Sample", Extends<Component>);
        type.Field("number", &Sample::number);
        type.Field("color", &Sample::color);
        type.Field("kind", &Sample::kind);
        type.Field("partner", &Sample::partner);
        type.Field("picture", &Sample::picture);
        type.Field("slots", &Sample::slots);
        type.Field("onUse", &Sample::onUse);
        // A template that sets this is refused in the same way as one with an unknown field name.
        type.Field("received", &Sample::received, ForScripts);
        // The description is what lets an event or a message call the method by name. Awake has
        // none, so a message to it finds no receiver.
        type.Method("Receive", &Sample::Receive, ForTemplates);
    }

private:
    // Reading the partner here shows that references and fields are in place before waking. A
    // Sample without a partner must wake too, hence the null check.
    void Awake() override { partnerNumberOnWaking = partner ? partner->number : 0; }
};

class Templates : public EngineTest {
protected:
    Templates() { RegisterType<Sample>(); }
};

TEST_F(Templates, EachCopyRefersToItsOwnObjectsAndSharesTheAssets) {
    Asset& picture = AddAsset("a.png", SolidPng(1, 1, kRed));
    // Paths after "#" start at the template's root, so "#in/ner" is the grandchild. Only the root
    // states a layer, yet the grandchild is expected to have it.
    auto& original = static_cast<Template&>(AddAsset("a.prefab", R"({
        "name": "root", "layer": 3,
        "components": [{"type": "Sample", "color": "#ff000080", "kind": "Warning", "partner": "#in/ner",
                        "picture": "a.png", "slots": [{"place": "#in"}, {"count": 4}],
                        "onUse": [{"target": "#in/ner", "call": "Receive", "argument": "hi"},
                                  {"target": "#in", "call": "SetActive", "argument": false}]}],
        "children": [{"name": "in", "children": [{"name": "ner", "components": [{"type": "Sample", "number": 9}]}]}]
    })"));
    SceneObject& first = original.Instantiate();
    // Copied from a live object rather than from the template, and before onUse runs, because that
    // event switches "in" off.
    SceneObject& second = SceneObject::Instantiate(first);

    for (SceneObject* copy : {&first, &second}) {
        const Sample& sample = *copy->GetComponent<Sample>();
        EXPECT_EQ(sample.number, 7);
        // Packed holds alpha in the highest byte and red in the lowest, so #ff000080 becomes
        // 0x800000FF.
        EXPECT_EQ(sample.color.Packed(), 0x800000FFu);
        EXPECT_EQ(sample.kind, LogType::Warning);
        EXPECT_EQ(&sample.partner->Owner(), copy->Child("in/ner"));
        EXPECT_EQ(sample.partner->Owner().Layer(), 3);
        EXPECT_EQ(sample.partnerNumberOnWaking, 9);
        EXPECT_EQ(sample.picture.Get(), &picture);
        EXPECT_THAT(sample.slots, ElementsAre(FieldsAre(copy->GetTransform().Find("in"), 1), FieldsAre(nullptr, 4)));
        sample.onUse();
        // Receive appends, so a partner shared by both copies would hold "hihi" in the second
        // round.
        EXPECT_EQ(sample.partner->received, "hi");
        EXPECT_FALSE(copy->Child("in")->IsActiveSelf());
    }
    EXPECT_EQ(original.Root().GetComponent<Sample>()->partnerNumberOnWaking, 0) << "a template never wakes";
}

TEST_F(Templates, AFaultIsRefusedWithItsPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Nothing"})", R"(a/b.components[0]: unknown component type "Nothing")"},
        {R"({"type": "Transform"})", "unknown component type"},
        {R"({"type": "Sample", "numbr": 1})", R"(a/b, Sample: Sample has no field "numbr")"},
        {R"({"type": "Sample", "received": ""})", "has no field"},
        {R"({"type": "Sample", "number": 1.5})", "a/b, Sample.number: expected an integer"},
        {R"({"type": "Sample", "color": "#12"})", "expected a colour"},
        {R"({"type": "Sample", "kind": "Loud"})", R"(has no member "Loud")"},
        {R"({"type": "Sample", "partner": "#c"})", R"(Sample.partner: the template has no object "#c")"},
        {R"({"type": "Sample", "partner": "#"})", R"("#" is no Sample)"},
        {R"({"type": "Sample", "picture": "b.png"})", R"(there is no asset "b.png")"},
        {R"({"type": "Sample", "slots": [{}, {"count": "x"}]})", "Sample.slots[1].count: expected a number"},
        {R"({"type": "Sample", "onUse": [{"target": "#b", "call": "Fly"}]})", R"("b" has no operation "Fly")"},
        {R"({"type": "Sample",})", "parse error at line 1"},
    };
    // Both counts follow a step, so that anything a step still clears away cannot blur the
    // comparison.
    Step();
    const std::size_t before = ObjectStore::Current().Count();
    for (const auto& [component, message] : cases) {
        // Doubled braces are literal ones to fmt. The component lands in "b" below "a", which is
        // why the messages give the place as a/b.
        const std::string json =
            fmt::format(R"({{"name":"a","children":[{{"name":"b","components":[{}]}}]}})", component);
        EXPECT_THAT([&] { Make(json); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
    // Nesting this deep has to end in an Error, not in an exhausted stack.
    EXPECT_THAT([&] { Make(std::string(100'000, '[')); }, ThrowsMessage<Error>(HasSubstr("too deeply")));
    Step();
    EXPECT_EQ(ObjectStore::Current().Count(), before);
}

TEST_F(Templates, AMessageReachesTheDescribedOperationOfANamedObject) {
    const Sample& sample = *Make(R"({"name": "a", "components": [{"type": "Sample"}]})").GetComponent<Sample>();
    Scene::Current().SendMessage("a", "Receive", "text");
    Scene::Current().SendMessage("a", "Awake", {});
    EXPECT_EQ(sample.received, "text");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"Awake\" to \"a\" has no receiver")));
}

} // namespace
} // namespace tarsk::test
