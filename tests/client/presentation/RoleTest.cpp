/*
 * Builds small puppet models, textures and motions in memory, runs them through the role manager,
 * and checks the pixels drawn, the model parameters and the assets still held. Each part has a
 * flat colour, so one pixel tells which part is in front, and each motion holds the eyes at one
 * value, so that parameter tells which motion runs. ChangeRole takes a head id and a body id, or a
 * single body id, and sets up the role object on first use. RoleManager is shared through Current,
 * so tests reach the same manager that the scene's components use.
 */
#include "client/presentation/RoleManager.h"
#include "client/presentation/RoleModel.h"
#include "engine/puppet/Model.h"
#include "tests/client/presentation/PresentationTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
namespace files = test::puppet;

constexpr Color kSkin{1, 0.8f, 0.6f, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kPink{1, 0.4f, 0.6f, 1};

/// A head: a face, a mouth that the mouth parameter opens downward and a blush that the cheek parameter shows.
files::ModelFile Head() {
    // Areas are x, y, width and height on a canvas of 100 by 100 with y downward. The eye
    // parameter runs from 0 to 1 and starts at 1, so eyes are open until a motion closes them.
    return {.textures = 3,
            .parameters = {{"PARAM_MOUTH_OPEN_Y"}, {"PARAM_CHEEK"}, {"PARAM_EYE_OPEN", 0, 1, 1}},
            .meshes = {{.id = "face", .area = {20, 10, 60, 80}, .texture = 0},
                       {.id = "mouth",
                        .area = {40, 60, 20, 2},
                        .drawOrder = 1,
                        .texture = 1,
                        .bindings = {{0, {{0, 1, {}}, {1, 1, {{0, 0}, {0, 0}, {0, 24}, {0, 24}}}}}}},
                       {.id = "blush",
                        .area = {24, 40, 10, 6},
                        .drawOrder = 1,
                        .texture = 2,
                        .bindings = {{1, {{0, 0, {}}, {1, 1, {}}}}}}}};
}

files::ModelFile Body() {
    // The torso covers 10 to 90 both ways and the face 20 to 80 across, so x 14 shows the body
    // alone and x 5 the background.
    return {.parameters = {{"PARAM_XL_1", -1, 1, 0}}, .meshes = {{.id = "torso", .area = {10, 10, 80, 80}}}};
}

/// Role 0 with heads 01 and body costumes 01 (green) and 02 (yellow); idle and queued motions that move the eyes.
class Roles : public PresentationTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Put("Moc/f1_head_01.moc.bytes", Head().Write(), "i6");
        Put("Moc/m1_head_00.moc.bytes", Head().Write(), "i6");
        for (const std::string costume : {"01", "02"})
            Put("Moc/f1_body_" + costume + ".moc.bytes", Body().Write(), "i6");
        // Its bundle loads but does not parse, which lets tests fail a set-up halfway, after the
        // head was found.
        Put("Moc/f1_body_09.moc.bytes", "not a model at all", "i6");
        for (const std::string head : {"Tex/f1_head_01.512/", "Tex/m1_head_00.512/"}) {
            Put(head + "texture_00.png", SolidPng(4, 4, kSkin));
            Put(head + "texture_01.png", SolidPng(4, 4, kBlack));
            Put(head + "texture_02.png", SolidPng(4, 4, kPink));
        }
        Put("Tex/f1_body_01.1024/texture_00.png", SolidPng(4, 4, kGreen));
        Put("Tex/f1_body_02.1024/texture_00.png", SolidPng(4, 4, {1, 1, 0, 1}));
        // A gap: texture 02 is not read without a 01.
        Put("Tex/f1_body_02.1024/texture_02.png", SolidPng(4, 4, kRed));
        // A curve with a single key keeps the eyes at that value for the whole motion.
        const auto eyes = [](float value, float seconds) {
            return files::MotionFile{.duration = seconds, .curves = {{"PARAM_EYE_OPEN", {{0, value}}}}}.Write();
        };
        for (const std::string idle : {"f1_h_wt_01", "f1_h_wt_02", "f1_h_wt_03"}) {
            Put("Mtn/" + idle + ".mtn.bytes", eyes(1, 2), "i6");
        }
        Put("Mtn/m1_move_w_001.mtn.bytes", eyes(1, 2), "i6");
        Put("Mtn/nod.mtn.bytes", eyes(0.5f, 0.3f));
        Put("Mtn/f1_link_01.mtn.bytes", eyes(0.2f, 0.2f));
        Put("Mtn/f1_link_02.mtn.bytes", eyes(0, 0.2f));
        Put("common/Audios/voice/hello.wav", Tone(2, 0.8f));
        Put("common/Audios/voice/hush.wav", Tone(2, 0));
        Boot();
        // Taken after Boot and before any role exists, so the reference test counts only what
        // roles load.
        baseline = manager->loadedAssetCount();

        auto& object = Make(R"({"name": "role", "scale": [100, 100, 1],
                                "components": [{"type": "RoleModel"}, {"type": "AudioSource"}]})");
        role = &object.GetTransform();
        roles().AddRolePanel(role);
    }

    static RoleManager& roles() { return RoleManager::Current(); }
    // Throws when no role is registered, so it needs a ChangeRole that succeeded.
    RoleModel& Model() { return *roles().Models().at(0); }

    /// The colour of a point of a part's canvas: the role's square spans the screen.
    Color At(float x, float y) { return Pixel(RoundToInt(x * 2), RoundToInt(200 - y * 2)); }

    Transform* role = nullptr;
    int baseline = 0;
};

TEST_F(Roles, TheHeadIsDrawnOverTheBodyAndACostumeChangeRebuildsOnlyTheBody) {
    roles().ChangeRole(0, "01,01");
    roles().SetRoleVisible(true);
    Step();
    EXPECT_THAT(At(50, 30), Looks(kSkin)) << "the head over the body";
    EXPECT_THAT(At(14, 50), Looks(kGreen));
    EXPECT_THAT(At(5, 50), Looks(kBlue));
    EXPECT_EQ(roles().CurRoleTag(), 1) << "the first set-up leaves the role index";
    tarsk::puppet::Model* head = Model().ModelHead();

    roles().ChangeRole(0, "01,02");
    Step();
    EXPECT_EQ(roles().CurRoleTag(), 0);
    roles().ChangeRole(0, "01,01");
    // The pointer is taken again because the earlier change also moved the role index from 1 to 0,
    // which may have rebuilt the head. From here on only the body differs.
    head = Model().ModelHead();
    roles().ChangeRole(0, "01,02");
    Step();
    EXPECT_EQ(Model().ModelHead(), head) << "the same head stays";
    EXPECT_THAT(At(14, 50), Looks({1, 1, 0})) << "the new costume";
    EXPECT_THAT(At(50, 30), Looks(kSkin));

    // A single id equal to the current body counts as no change, so the head is not even hidden.
    // The different id below does hide it.
    roles().ChangeRole(0, "02");
    Step();
    EXPECT_THAT(At(50, 30), Looks(kSkin)) << "the body it has already: nothing changes";
    roles().ChangeRole(0, "01");
    Step();
    EXPECT_THAT(At(50, 30), Looks(kGreen)) << "one id hides the head";
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Roles, AnInvisibleRoleDrawsNothingAndASingleIdBuildsTheDefaultHeadHidden) {
    roles().ChangeRole(0, "01");
    Step();
    // The model is already built here, and only its visibility keeps the background in view.
    EXPECT_THAT(At(50, 50), Looks(kBlue));
    EXPECT_FALSE(roles().GetRoleVisible());
    roles().SetModelVisible(0, true);
    Step();
    EXPECT_THAT(At(50, 30), Looks(kGreen));
    EXPECT_NE(Model().ModelHead(), nullptr) << "role 1's head in type 00";
    EXPECT_FALSE(Model().IsHeadVisible());
}

TEST_F(Roles, TheMouthOpensWithALoudVoiceAndNotWithSilence) {
    music->AddVoice("hello", "voice/hello.wav");
    music->AddVoice("hush", "voice/hush.wav");
    roles().ChangeRole(0, "01,01");
    roles().SetRoleVisible(true);
    Step();
    EXPECT_THAT(At(50, 75), Looks(kSkin)) << "closed";

    roles().PlayVoice("hush");
    // The silent voice plays first, to show that the level opens the mouth and not the mere
    // playing of a voice.
    Step(10);
    EXPECT_THAT(At(50, 75), Looks(kSkin)) << "silence keeps it closed";
    EXPECT_FLOAT_EQ(Model().ModelHead()->GetParameter("PARAM_MOUTH_OPEN_Y"), 0);

    roles().PlayVoice("hello");
    Step(10);
    EXPECT_THAT(At(50, 75), Looks(kBlack)) << "a loud voice opens it";
    EXPECT_THAT(At(50, 61), Looks(kBlack));
}

TEST_F(Roles, LipSyncSmoothsTheLevelOfTheLatestSamples) {
    music->AddVoice("hello", "voice/hello.wav");
    roles().ChangeRole(0, "01,01");
    roles().PlayVoice("hello");
    Step(2);
    // The mean absolute value of a sine of strength 0.8 is 0.8 times 2/pi; a rise from silence takes 0.7 of it.
    const double level = 0.8 * 2 / std::numbers::pi;
    AudioSource& voice = *role->Owner().GetComponent<AudioSource>();
    // The level is smoothed first, then multiplied by 5 and clamped for the parameter: 0.7 * 0.509
    // = 0.357, times 5 is 1.78, held at 1. The smoothed value itself stays unclamped, as the fall
    // below starts from 0.357 and not from 0.2.
    roles().InvokeMouthOpenByAudio(&voice);
    tarsk::puppet::Model& head = *Model().ModelHead();
    const float first = head.GetParameter("PARAM_MOUTH_OPEN_Y");
    EXPECT_FLOAT_EQ(first, 1) << "0.7 * " << level << " * 5 is held within the range";
    voice.SetVolume(0.1f);
    // The lower volume shows only in newly mixed samples, so a step has to pass before the level
    // is read again.
    Step(1);
    roles().InvokeMouthOpenByAudio(&voice);
    roles().InvokeMouthOpenByAudio(&voice);
    roles().InvokeMouthOpenByAudio(&voice);
    // From 0.357 to about 0.051: halved while the fall is 0.3 or more, then 0.3 of the new and 0.7 of the old.
    const double quiet = 0.1 * level;
    double expected = 0.7 * level;
    // The first fall is 0.306 and takes the half: 0.204. The next two are smaller and give 0.158
    // and 0.126, so the mouth ends at about 0.63.
    for (int i = 0; i < 3; ++i) {
        expected = std::abs(expected - quiet) < 0.3 ? 0.3 * quiet + 0.7 * expected : 0.5 * quiet + 0.5 * expected;
    }
    EXPECT_NEAR(head.GetParameter("PARAM_MOUTH_OPEN_Y"), expected * 5, 0.02);
}

TEST_F(Roles, AQueuePlaysInOrderThenTheEyesStayClosedInALoopUntilTheScriptsOpenThem) {
    roles().ChangeRole(0, "01,01");
    roles().SetRoleVisible(true);
    // The result tells three cases apart: 0 for the id "0", -1 for a list without names, and 1 for
    // a queue that starts, even with a missing motion in it.
    EXPECT_EQ(roles().StartMotionQueue("0"), 0);
    EXPECT_EQ(roles().StartMotionQueue(",,"), -1);
    EXPECT_EQ(roles().StartMotionQueue("nod,missing,f1_link_01"), 1);

    std::vector<std::string> names;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // Only changes of name are noted. The two queued motions last half a second of the two, so
        // the closing loop of 0.2 seconds repeats several times, and any other motion in between
        // would add a name.
        if (names.empty() || names.back() != roles().CurrentMotionName()) names.push_back(roles().CurrentMotionName());
    }
    // The missing motion is skipped at once, and the eyes-closed loop repeats without a break.
    EXPECT_THAT(names, ElementsAre("nod", "missing", "f1_link_01", "f1_link_02"));
    // The manager added f1_link_02 by itself after the queue, and it holds the eyes at 0.
    EXPECT_TRUE(roles().EyeClosed());
    EXPECT_FLOAT_EQ(Model().ModelHead()->GetParameter("PARAM_EYE_OPEN"), 0);

    roles().SetEyeClosed(false);
    Step(20);
    EXPECT_FLOAT_EQ(Model().ModelHead()->GetParameter("PARAM_EYE_OPEN"), 1) << "idle again";
}

TEST_F(Roles, StoppingAllMotionsFreezesTheRoleUntilTheNextRoleChange) {
    roles().StopAllMotions();
    // Pausing needs a role to pause, so a stop before the first ChangeRole leaves no state behind.
    EXPECT_FALSE(roles().IsPaused()) << "nothing ran";
    roles().ChangeRole(0, "01,01");
    roles().SetRoleVisible(true);
    Step(3);
    roles().StartMotionQueue("nod");
    Step(2);
    roles().StopAllMotions();
    EXPECT_TRUE(roles().IsPaused());
    const float frozen = Model().ModelHead()->GetParameter("PARAM_EYE_OPEN");
    // This motion would close the eyes, so an unchanged parameter proves that the pause also holds
    // back new motions.
    roles().StartMotionQueue("f1_link_02");
    Step(10);
    EXPECT_FLOAT_EQ(Model().ModelHead()->GetParameter("PARAM_EYE_OPEN"), frozen);
    // The ids are the same as before, yet the call still lifts the pause.
    roles().ChangeRole(0, "01,01");
    EXPECT_FALSE(roles().IsPaused());
}

TEST_F(Roles, TheBlushWaveShowsTheCheeksAndEndsNearItsLowPoint) {
    roles().ChangeRole(0, "01,01");
    roles().SetRoleVisible(true);
    Step();
    EXPECT_THAT(At(29, 43), Looks(kSkin));
    roles().SetShowShy(true);
    std::vector<float> cheek;
    // A hundred steps are 3.3 seconds, a little over one period, so the loop ends even if the wave
    // does not.
    for (int frame = 0; frame < 100 && roles().ShowShy(); ++frame) {
        // The wave moves only through this call, once before each step, and switches ShowShy off
        // itself when it is done.
        roles().InvokeShyDisplay();
        cheek.push_back(Model().ModelHead()->GetParameter("PARAM_CHEEK"));
        if (frame == 10) {
            Step();
            EXPECT_THAT(At(29, 43), Not(Looks(kSkin))) << "blushing";
        } else {
            Step();
        }
    }
    EXPECT_FALSE(roles().ShowShy()) << "it ends within one period of three seconds";
    EXPECT_FLOAT_EQ(cheek.back(), 0);
    roles().InvokeJewelryDisplay();
    // The clock is read with no step in between, so it matches the time the jewellery's sine was
    // computed from. That sine also has a period of 3000 milliseconds.
    const double t = tarsk::puppet::MotionManager::Milliseconds();
    EXPECT_NEAR(Model().ModelBody()->GetParameter("PARAM_XL_1"), std::sin(2 * std::numbers::pi * t / 3000), 1e-4);
}

TEST_F(Roles, AnySequenceOfChangesFollowedByClearGivesBackEveryReference) {
    const std::vector<std::function<void()>> changes{
        [] { roles().ChangeRole(0, "01,01"); },
        [] { roles().ChangeRole(0, "01,02"); },
        [] { roles().StartMotionQueue("nod,f1_link_01"); },
        [] { roles().ChangeRole(0, "02"); },
        [] { roles().ChangeRole(1, "02"); },
        [] { roles().StopAllMotions(); },
        [] { roles().ChangeRole(0, "01,09"); },
        [] { roles().ChangeRolePartByIndex(0, 0, 0, "01"); },
    };
    for (std::size_t start = 0; start < changes.size(); ++start) {
        roles().AddRolePanel(role);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // Since 3 and 8 share no factor, each round runs every change once: from 0 the order
            // is 0, 3, 6, 1, 4, 7, 2, 5. The start shifts by one each round, so each change comes
            // first once and last once.
            changes[(start + i * 3) % changes.size()]();
            Step(5);
        }
        roles().Clear();
        // Clear only gives references back, and the count falls when unheld assets are unloaded.
        manager->UnloadUnusedAssets();
        EXPECT_EQ(manager->loadedAssetCount(), baseline) << "from change " << start;
        TakeErrors();
        // A fresh role object for the next round, since a set-up happens once in an object's life.
        role->Owner().DestroyNow();
        role = &Make(R"({"name": "role", "scale": [100, 100, 1],
                         "components": [{"type": "RoleModel"}, {"type": "AudioSource"}]})")
                    .GetTransform();
    }
}

TEST_F(Roles, BadInputLogsAndChangesNothing) {
    roles().ChangeRole(0, "");
    roles().ChangeRole(0, ",,");
    // No role is registered yet, so even index 1 is out of range. The message gives the index and
    // then the count: 1/0.
    roles().SetModelVisible(1, true);
    EXPECT_FALSE(roles().GetModelVisible(-1));
    EXPECT_THAT(Errors(),
                ElementsAre("ChangeRole strTypeID null  idxRoleTag:0",
                            "ChangeRole strTypeID invalid  idxRoleTag:0, strTypeID:,,",
                            "SetModelVisible index out of bounds: 1/0", "GetModelVisible index out of bounds: -1/0"));

    // The damaged body logs twice, once where the model is loaded and once where ChangeRole
    // catches the failure.
    roles().ChangeRole(0, "01,09");
    EXPECT_THAT(Errors(), ElementsAre(StartsWith("LoadModel Exception:the model is damaged"),
                                      HasSubstr("ChangeRole Exception:")));
    EXPECT_TRUE(roles().Models().empty()) << "a failed set-up registers nothing";
    // The failed attempt has used up the object's single set-up, so valid ids do not help until
    // there is a fresh role object.
    roles().ChangeRole(0, "01,01");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("ChangeRole Exception:"))) << "it was set up once already";

    roles().Clear();
    // Clear also drops the panel, so there is no object to set up and this call ends with a
    // message of its own instead of an exception.
    roles().ChangeRole(0, "01,01");
    roles().ChangeRole(7, "01,01");
    roles().AddRolePanel(nullptr);
    EXPECT_THAT(Errors(), ElementsAre("no model object!", HasSubstr("ChangeRole Exception:"), "AddRolePanel is null!"));
}

} // namespace
} // namespace tarsk::test
