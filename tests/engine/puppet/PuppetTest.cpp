/*
 * Builds small model and motion files in memory, loads them, and checks the drawn pixels, the
 * parameter values and the errors. A model's parameters drive vertices and opacity through key
 * forms; a motion writes parameters along curves, and MotionManager blends the running motions
 * into the model. Where motions play, a frame first restores the parameters with LoadParameters
 * and then applies the manager, so blending starts from the file's values. Files with a fault must
 * be refused with a message that tells the reason.
 */
#include "engine/puppet/Model.h"
#include "engine/puppet/MotionManager.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/PuppetFiles.h"

namespace tarsk::test {
namespace {

using namespace engine;
using tarsk::puppet::Model;
using tarsk::puppet::Motion;
using tarsk::puppet::MotionManager;
namespace files = test::puppet;

/// Draws a model in every camera's view, its canvas of 100 units centred on the screen: canvas point (x, y) falls on
/// pixel (x + 50, 150 - y).
class ModelOnScreen final : public Drawable {
public:
    // The matrix takes canvas (x, y) to world (x - 50, 50 - y), turning the canvas's downward y
    // upward. The model is held by reference, so it has to outlive this object; tests declare it
    // first.
    explicit ModelOnScreen(Model& model) : model_(model) {
        model_.SetMatrix(glm::scale(glm::translate(Matrix4(1), Vector3(-50, 50, 0)), Vector3(1, -1, 1)));
        SetShown(true);
    }
    // Taken off the screen before the reference to the model goes, so no later frame draws through
    // it.
    ~ModelOnScreen() { SetShown(false); }
    Order DrawOrder() const override { return {}; }
    void Draw() override {
        // Update comes first so that parameters set since the last frame shape the meshes drawn
        // now.
        model_.Update();
        model_.Draw();
    }

private:
    Model& model_;
};

class Puppets : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The blue background shows wherever no mesh covers the canvas, and the tests read it as
        // "nothing drawn here".
        Make(R"({"position": [0, 0, -10], "components": [
                   {"type": "Camera", "orthographicSize": 100, "backgroundColor": "#0000ff"}]})");
    }

    // A single colour makes the result independent of texture coordinates. The cast gives null if
    // the asset is not a texture.
    Texture* Solid(const std::string& name, Color color) {
        return dynamic_cast<Texture*>(&AddAsset(name, SolidPng(4, 4, color)));
    }

    /// The colour of canvas point (x, y) after a frame.
    Color At(float x, float y) { return Pixel(RoundToInt(x + 50), RoundToInt(150 - y)); }
};

TEST_F(Puppets, MeshesDrawInTheirDrawOrderWithTheirTextures) {
    // The meshes keep their places in the file while the first one's draw order changes from 0 to
    // 5, around the other's 1. So the order number, and not the place in the file, decides who
    // covers whom.
    for (const bool greenInFront : {true, false}) {
        const files::ModelFile file{
            .textures = 2,
            .meshes = {{.id = "back", .area = {10, 10, 60, 60}, .drawOrder = greenInFront ? 0 : 5, .texture = 0},
                       {.id = "front", .area = {40, 40, 50, 50}, .drawOrder = 1, .texture = 1}}};
        const std::unique_ptr<Model> model = Model::Load(file.Write());
        model->SetTexture(0, Solid("red.png", kRed));
        model->SetTexture(1, Solid("green.png", kGreen));
        // The file has two textures, so index 2 is out of range; setting it must leave the picture
        // as it is.
        model->SetTexture(2, Solid("red.png", kRed));
        const ModelOnScreen shown(*model);
        Step();
        // The areas span 10 to 70 and 40 to 90. (55, 55) lies in both, (20, 20) in the first
        // alone, (85, 85) in the second alone and (95, 5) in neither.
        EXPECT_THAT(At(55, 55), Looks(greenInFront ? kGreen : kRed));
        EXPECT_THAT(At(20, 20), Looks(kRed));
        EXPECT_THAT(At(85, 85), Looks(kGreen));
        EXPECT_THAT(At(95, 5), Looks(kBlue));
    }
}

TEST_F(Puppets, ParametersMoveVerticesAndOpacityThroughKeyForms) {
    // Each binding names a parameter by index and lists keys of value, opacity and vertex offsets.
    // The mouth's lower two vertices move down by 20 as its parameter goes from 0 to 1; the blush
    // keeps its shape and goes from opacity 0 to 1.
    const files::ModelFile file{
        .textures = 1,
        .parameters = {{"PARAM_MOUTH_OPEN_Y"}, {"PARAM_CHEEK"}},
        .meshes = {
            {.id = "mouth",
             .area = {40, 40, 20, 4},
             .bindings = {{0, {{0, 1, {}}, {1, 1, {{0, 0}, {0, 0}, {0, 20}, {0, 20}}}}}}},
            {.id = "blush", .area = {70, 70, 20, 20}, .drawOrder = 1, .bindings = {{1, {{0, 0, {}}, {1, 1, {}}}}}}}};
    const std::unique_ptr<Model> model = Model::Load(file.Write());
    model->SetTexture(0, Solid("red.png", kRed));
    const ModelOnScreen shown(*model);

    Step();
    EXPECT_THAT(At(50, 42), Looks(kRed));
    EXPECT_THAT(At(50, 50), Looks(kBlue)) << "closed";
    EXPECT_THAT(At(80, 80), Looks(kBlue)) << "no blush";
    EXPECT_FLOAT_EQ(model->MeshOpacity("blush"), 0);

    model->SetParameter("PARAM_MOUTH_OPEN_Y", 0.5f);
    model->SetParameter("PARAM_CHEEK", 0.5f);
    Step();
    // At 0.5 the lower edge moves from 44 to 54, so 52 is covered and 58 is not. The blush at half
    // opacity mixes red evenly with the blue behind it.
    EXPECT_THAT(At(50, 52), Looks(kRed));
    EXPECT_THAT(At(50, 58), Looks(kBlue));
    EXPECT_THAT(At(80, 80), Looks({0.5f, 0, 0.5f}));

    model->SetParameter("PARAM_MOUTH_OPEN_Y", 7);
    model->SetParameter("PARAM_CHEEK", 1);
    // Setting an unknown name is no error and leaves nothing behind; it reads as 0 below.
    model->SetParameter("PARAM_UNKNOWN", 1);
    EXPECT_FLOAT_EQ(model->GetParameter("PARAM_MOUTH_OPEN_Y"), 1) << "kept within its range";
    EXPECT_FLOAT_EQ(model->GetParameter("PARAM_UNKNOWN"), 0);
    Step();
    // The 7 was cut to 1, which puts the lower edge at 64.
    EXPECT_THAT(At(50, 62), Looks(kRed)) << "wide open";
    EXPECT_THAT(At(80, 80), Looks(kRed));

    model->LoadParameters();
    EXPECT_FLOAT_EQ(model->GetParameter("PARAM_CHEEK"), 0) << "the values it was read with";
}

// One parameter from -10 to 10 that rests at 0, so a value other than 0 has to come from a motion.
files::ModelFile OneParameter() {
    return {.parameters = {{"PARAM_X", -10, 10, 0}}, .meshes = {{.id = "a", .area = {0, 0, 10, 10}}}};
}

TEST_F(Puppets, AMotionFollowsItsCurveFadesInAndEnds) {
    const std::unique_ptr<Model> model = Model::Load(OneParameter().Write());
    const auto motion = Motion::Load(
        files::MotionFile{.duration = 1, .fadeIn = 0.2f, .curves = {{"PARAM_X", {{0, 0}, {1, 10}}}}}.Write());
    MotionManager manager;
    EXPECT_TRUE(manager.IsFinished());
    manager.Start(motion, 3);
    EXPECT_EQ(manager.CurrentPriority(), 3);

    std::vector<float> values;
    for (int frame = 0; frame < 36; ++frame) {
        // Restoring the value each frame keeps the fade from building on the last frame's result,
        // and lets the parameter fall back to 0 once the motion has ended.
        model->LoadParameters();
        manager.Apply(*model);
        values.push_back(model->GetParameter("PARAM_X"));
        Step();
    }
    // Three frames in, the curve is at 1 and the fade at a half; from the sixth frame on only the curve counts.
    EXPECT_NEAR(values[3], 0.5, 0.01);
    // A step is a thirtieth of a second, so frame 15 is at 0.5 s and the curve from 0 to 10 is at
    // 5.
    EXPECT_NEAR(values[15], 5, 0.01);
    EXPECT_NEAR(values[29], 29 / 3.0, 0.01);
    EXPECT_TRUE(manager.IsFinished());
    EXPECT_EQ(manager.CurrentPriority(), 0) << "dropped once nothing plays";
    EXPECT_FLOAT_EQ(values.back(), 0) << "nothing writes the parameter any more";
}

TEST_F(Puppets, ANewMotionFadesInOverTheOldOneWhichEnds) {
    const std::unique_ptr<Model> model = Model::Load(OneParameter().Write());
    // One key makes a constant curve, so the value depends on the blending alone.
    const auto low = Motion::Load(files::MotionFile{.loop = true, .curves = {{"PARAM_X", {{0, -10}}}}}.Write());
    const auto high =
        Motion::Load(files::MotionFile{.duration = 5, .fadeIn = 1, .curves = {{"PARAM_X", {{0, 10}}}}}.Write());
    MotionManager manager;
    manager.Start(low, 1);
    // Far enough that the loop has to carry on, with no curve key after time 0.
    Step(45);
    manager.Apply(*model);
    EXPECT_FLOAT_EQ(model->GetParameter("PARAM_X"), -10) << "a loop goes on";

    manager.Start(high, 3);
    // Fifteen frames are half a second, half of the new motion's fade of one second.
    Step(15);
    model->LoadParameters();
    manager.Apply(*model);
    // Half way through the fade the old one moves the value half way to -10, then the new one half way to 10.
    EXPECT_NEAR(model->GetParameter("PARAM_X"), 2.5, 0.01);
    // Now 1.5 s in, the fade is over and nothing of the old motion shows.
    Step(30);
    model->LoadParameters();
    manager.Apply(*model);
    EXPECT_FLOAT_EQ(model->GetParameter("PARAM_X"), 10);

    manager.StopAll();
    EXPECT_TRUE(manager.IsFinished());
}

TEST_F(Puppets, PrioritiesReserveAheadAndTheReservationClearsWhenItsMotionStarts) {
    MotionManager manager;
    EXPECT_TRUE(manager.Reserve(2));
    EXPECT_FALSE(manager.Reserve(2)) << "not above the reserved one";
    EXPECT_FALSE(manager.Reserve(1));
    EXPECT_TRUE(manager.Reserve(3));
    // A start without a motion still takes the priority. It equals the reserved 3, so the
    // reservation is cleared.
    manager.Start(nullptr, 3);
    EXPECT_EQ(manager.ReservedPriority(), 0);
    EXPECT_EQ(manager.CurrentPriority(), 3);
    EXPECT_TRUE(manager.IsFinished()) << "no motion plays";
    EXPECT_FALSE(manager.Reserve(3)) << "not above the current one";
    // SetReserved makes no comparison: 1 is accepted although the current priority is 3, where
    // Reserve would refuse.
    manager.SetReserved(1);
    EXPECT_EQ(manager.ReservedPriority(), 1);
    manager.Start(nullptr, 2);
    EXPECT_EQ(manager.ReservedPriority(), 1) << "another priority keeps its reservation";
}

TEST_F(Puppets, DamagedFilesFailWithTheReasonAndNeverCrash) {
    const Bytes model = OneParameter().Write();
    const Bytes motion = files::MotionFile{.curves = {{"PARAM_X", {{0, 1}, {1, 2}}}}}.Write();
    // Works on a copy and overwrites in place, so the size stays the same. The offsets used below
    // are tied to the file layout and have to follow it if it changes.
    const auto changed = [](Bytes bytes, std::size_t at, std::vector<std::uint8_t> with) {
        std::ranges::copy(with, bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    const auto cut = [](const Bytes& bytes, std::size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); };
    const std::vector<std::pair<Bytes, std::string>> models{
        {cut(model, 3), "cut short"},
        {changed(model, 0, {'X'}), "does not begin with TPUP"},
        {changed(model, 4, {2}), "version 2"},
        {changed(model, 8, {0, 0, 0x80, 0x7F}), "not finite"},
        {changed(model, 16, {0xFF, 0xFF, 0xFF, 0x0F}), "textures"},
        {cut(model, model.size() - 1), "cut short"},
        {[&] {
             // Everything up to the added byte is valid, so this checks that a reader does not
             // stop quietly at the end of what it knows.
             Bytes longer = model;
             longer.push_back(0);
             return longer;
         }(),
         "follow its end"},
    };
    for (const auto& [bytes, reason] : models) {
        // Both parts of the message are checked, so a file refused for another reason than the
        // intended one fails the test.
        EXPECT_THAT([&] { Model::Load(bytes); }, ThrowsMessage<Error>(AllOf(HasSubstr("damaged"), HasSubstr(reason))));
    }
    auto badIndex = OneParameter();
    // The file is well formed but its binding points to parameter 4 where there is just one, so
    // the index has to be checked against the parameter count.
    badIndex.meshes[0].bindings = {{4, {{0, 1, {}}}}};
    EXPECT_THAT([&] { Model::Load(badIndex.Write()); }, ThrowsMessage<Error>(HasSubstr("unknown parameter")));

    const std::vector<std::pair<Bytes, std::string>> motions{
        {cut(motion, 10), "cut short"},
        {changed(motion, 0, {'X'}), "does not begin with TMTN"},
        {changed(motion, 8, {0, 0, 0x80, 0xBF}), "less than no time"},
        {cut(motion, motion.size() - 2), "cut short"},
    };
    for (const auto& [bytes, reason] : motions) {
        EXPECT_THAT([&] { Motion::Load(bytes); }, ThrowsMessage<Error>(AllOf(HasSubstr("damaged"), HasSubstr(reason))));
    }
    // The keys stand at time 1 and then 0; a curve has to run forward for a value between two keys
    // to be found.
    const auto backwards = files::MotionFile{.curves = {{"PARAM_X", {{1, 0}, {0, 1}}}}}.Write();
    EXPECT_THAT([&] { Motion::Load(backwards); }, ThrowsMessage<Error>(HasSubstr("back in time")));
}

} // namespace
} // namespace tarsk::test
