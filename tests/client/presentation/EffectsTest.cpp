/*
 * Renders small scenes with the effect components and checks them by pixels, material values and
 * the count of living objects. Helpers load the game's shaders and build a screen, coloured
 * squares and an off-screen capture; the tests then enable a component or step the clock and look
 * at the outcome. Some components do their work inside SetEnabled and switch themselves off again,
 * so their results can be read without a step, while a pixel needs one to reach the screen.
 * Shaders and materials must be added before the templates that name them.
 */
#include "client/bindings/Bindings.h"
#include "client/presentation/effects/BlurControls.h"
#include "client/presentation/effects/ChangeRenderQueue.h"
#include "client/presentation/effects/FireFade.h"
#include "client/presentation/effects/InitRT.h"
#include "client/presentation/effects/MemoryEffectManager.h"
#include "client/presentation/effects/ParticleSystemUnTimeScale.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderSet.h"
#include "engine/scene/Clock.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using engine::kWhite;
using engine::Material;
using engine::RenderTexture;

/// The base game's effect shaders, and a screen on which one world unit is one pixel with the origin in the middle.
class Effects : public EngineTest {
protected:
    Effects() { RegisterBindings(); }

    engine::ShaderSet& AddShader(const std::string& file) {
        // The asset goes by the lower-case file name, which is how the templates refer to it, as
        // in "fastblur.shader#Hidden/FastBlur".
        return static_cast<engine::ShaderSet&>(AddAsset(
            engine::Lower(file), engine::ReadTextFile(SourceFolder() / "games/base/content/common/Shaders" / file)));
    }

    engine::MeshRenderer& Square(Color color, Vector3 position, Vector2 size) {
        auto& square = SceneObject::Create("square").AddComponent<engine::MeshRenderer>();
        square.GetTransform().SetPosition(position);
        square.GetTransform().SetLocalScale({size.x, size.y, 1});
        // The colour goes to the square's own material, so squares do not recolour each other.
        square.OwnMaterial().SetColor("_Color", color);
        return square;
    }

    void Screen() {
        // An orthographic size of 100 is half the height, so the view is 200 units high. The blue
        // background tells an uncovered spot from the black and white of the squares.
        Make(R"({"position": [0, 0, -10], "components": [
                   {"type": "Camera", "orthographicSize": 100, "backgroundColor": "#0000ff"}]})");
    }

    /// A camera away from the screen's view that sees black on its left half and white on its right, into a 64 by
    /// 64 picture, and a capture of it into "out.rendertexture", shown 128 pixels wide in the middle of the screen.
    InitRT& Capture(int mode, std::string_view rts = R"("out.rendertexture")", int downsample = 2) {
        AddShader("FastBlur.shader");
        AddAsset("blur.mat", R"({"shader": "fastblur.shader#Hidden/FastBlur"})");
        AddAsset("copy.mat", R"({"shader": "Unlit/Texture"})");
        AddAsset("picture.rendertexture", R"({"size": [64, 64]})");
        auto& out = static_cast<RenderTexture&>(AddAsset("out.rendertexture", R"({"size": [64, 64]})"));
        Screen();
        // The square covers x from 1000 to 1032. The capturing camera at 1000 sees 968 to 1032, so
        // the edge between black and white falls in the middle of its picture.
        Square(kWhite, {1016, 0, 0}, {32, 64});
        Square(kWhite, {0, 0, 0}, {128, 128}).OwnMaterial().SetMainTexture(&out);
        // The camera is disabled and so does not draw by itself, and InitRT waits until the test
        // enables it.
        SceneObject& camera = Make(fmt::format(R"({{"position": [1000, 0, -10], "components": [
            {{"type": "Camera", "enabled": false, "orthographicSize": 32, "backgroundColor": "#000000",
             "targetTexture": "picture.rendertexture"}},
            {{"type": "InitRT", "enabled": false, "enumType": {}, "rts": [{}], "downsample": {},
             "mats": ["copy.mat", "copy.mat", "blur.mat"]}}]}})",
                                               mode, rts, downsample));
        auto& capture = *camera.GetComponent<InitRT>();
        capture.onRender = [this](SceneObject* object) { rendered.push_back(object); };
        return capture;
    }

    template <class T>
    static std::size_t Count() {
        // Counting the living objects of a type before and after an action shows whether it left
        // any behind.
        return engine::ObjectStore::Current().All<T>().size();
    }

    std::vector<SceneObject*> rendered;
};

TEST_F(Effects, TheBlurSoftensAnEdgeThatACopyKeepsSharpAndGivesBackItsBuffers) {
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        // At full size, so that the blur does not reach the ends of the picture.
        InitRT& capture = Capture(mode, R"("out.rendertexture")", 0);
        // Counted after the setup, which itself adds two render textures.
        const std::size_t textures = Count<RenderTexture>();
        // The capture runs to its end inside this call, including the callback and switching
        // itself off.
        capture.SetEnabled(true);
        EXPECT_FALSE(capture.IsEnabled()) << "one shot";
        EXPECT_THAT(rendered, ElementsAre(&capture.Owner()));
        EXPECT_EQ(Count<RenderTexture>(), textures) << "its buffers are gone";
        Step();
        // Two screen pixels to one of the picture, whose edge lies at the screen's middle.
        EXPECT_THAT(Pixel(40, 100), Looks(engine::kBlack));
        EXPECT_THAT(Pixel(160, 100), Looks(kWhite));
        // Column 95 lies 5 screen pixels left of the middle, 2.5 pixels of the picture into its
        // black half. A copy leaves it black; the blur lets some white in, yet less than half on
        // this side of the edge.
        const float nearEdge = Pixel(95, 100).r;
        if (mode == 0) {
            EXPECT_LT(nearEdge, 0.02f);
        } else {
            EXPECT_GT(nearEdge, 0.1f);
            EXPECT_LT(nearEdge, 0.5f);
        }
        // The second mode needs a fresh engine, as the setup adds the same assets again. The
        // recorded pointers belong to the old scene and are dropped.
        Quit();
        Start();
        rendered.clear();
    }
}

TEST_F(Effects, TheBlurSpreadsByItsSizeAndEndsOnTheLastPassOfTheLoop) {
    InitRT& capture = Capture(2);
    capture.SetEnabled(true);
    Material* blur = capture.mats[2].Get();
    // The material still holds the values of the last pass, and the first round alone would have
    // left 1.
    EXPECT_EQ(blur->GetVector("_Parameter"), engine::Vector4(3.5f, -3.5f, 0, 0)) << "1 + 5 / 2, the second round";
}

TEST_F(Effects, ACaptureWithoutWhatItsModeNeedsOrOfAnotherModeStillTellsAndSwitchesOff) {
    // Mode 1 finds mats[1] in the template, but the list of targets has just one entry, so the
    // missing part is rts[1].
    InitRT& capture = Capture(1);
    capture.SetEnabled(true);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("mode 1 needs rts[1] and mats[1]")));
    EXPECT_THAT(rendered, SizeIs(1));
    EXPECT_FALSE(capture.IsEnabled());

    // No mode 7 exists; it draws nothing and logs nothing, but whoever waits for the callback
    // still gets it.
    capture.enumType = 7;
    capture.SetEnabled(true);
    EXPECT_THAT(TakeErrors(), IsEmpty());
    EXPECT_THAT(rendered, SizeIs(2));
    EXPECT_FALSE(capture.IsEnabled());
}

TEST_F(Effects, TheOldFilmTintsByBrightnessAndGivesBackItsMaterialWhenSwitchedOff) {
    AddShader("OldFilm.shader");
    Screen();
    Square(kGreen, {0, 0, 0}, {400, 400});
    auto* film = Make(R"({"position": [0, 0, -10], "components": [
                          {"type": "Camera", "orthographicSize": 100, "depth": 1, "backgroundColor": "#000000"},
                          {"type": "MemoryEffectManager", "oldFilmShader": "oldfilm.shader#Hidden/OldFilm",
                           "sepiaColor": "#ffcc88"}]})")
                     .GetComponent<MemoryEffectManager>();
    // The brightness of pure green, by the weights of television.
    constexpr float kBright = 0.587f;
    // The tint #ffcc88 is about (1, 0.8, 0.533); times the brightness this gives about (0.587,
    // 0.470, 0.313).
    const Color sepia{kBright, kBright * 0.8f, kBright * 0.533f, 1};
    struct Case {
        float amount;
        Color seen;
    };
    // Half the amount lies midway between the green and the tint, about (0.29, 0.73, 0.16). An
    // amount of 3 looks like 1, so values above the range are held to it.
    for (const Case& c : {Case{1, sepia}, Case{0.5f, engine::Lerp(kGreen, sepia, 0.5f)}, Case{3, sepia}}) {
        film->oldFilmEffectAmount = c.amount;
        Step();
        EXPECT_THAT(Pixel(100, 100), Looks(c.seen)) << c.amount;
    }
    // Held as a handle, so that its end can be seen after the component lets go of the material.
    const Handle<Material> material = film->curMaterial;
    ASSERT_TRUE(material);
    film->SetEnabled(false);
    EXPECT_FALSE(material) << "destroyed at once";
    Step();
    EXPECT_THAT(Pixel(100, 100), Looks(kGreen));

    film->oldFilmShader = nullptr;
    film->SetEnabled(true);
    Step();
    EXPECT_THAT(Pixel(100, 100), Looks(kGreen)) << "without a shader the picture passes";
}

TEST_F(Effects, ARenderQueueFollowerSortsItsOwnMaterialBesideTheWidgetAndGivesItBack) {
    AddAsset("a.png", SolidPng(4, 4, kWhite));
    auto& shared = static_cast<Material&>(AddAsset("a.mat", R"({"renderQueue": 2000})"));
    SceneObject& root = Make(R"({"components": [{"type": "Panel"}], "children": [
        {"name": "widget", "components": [{"type": "TextureWidget", "mainTexture": "a.png", "width": 8, "height": 8}]},
        {"name": "effect", "components": [{"type": "MeshRenderer", "sharedMaterial": "a.mat"},
                                          {"type": "ChangeRenderQueue", "referObject": "#widget", "cover": false}]}]})");
    auto& follower = *root.Child("effect")->GetComponent<ChangeRenderQueue>();
    Step(2);
    const Handle<Material> own = follower.dynamicMat;
    ASSERT_TRUE(own);
    EXPECT_NE(own.Get(), &shared);
    // With "cover" false the effect is drawn just before the widget: 3000 - 1 = 2999.
    EXPECT_EQ(own->RenderQueue(), follower.GetRefRenderQueue() - 1);
    EXPECT_EQ(follower.GetRefRenderQueue(), 3000) << "the panel's first draw call";
    // The asset keeps its own queue, since other renderers may use the same material.
    EXPECT_EQ(shared.RenderQueue(), 2000);

    root.Child("widget")->Destroy();
    Step(2);
    EXPECT_EQ(own->RenderQueue(), 2999) << "without its reference it keeps the last";
    // The copy belongs to the follower and must go with it, or each destroyed effect would leave a
    // material behind.
    root.Child("effect")->Destroy();
    Step();
    EXPECT_FALSE(own);
}

TEST_F(Effects, ARenderQueueFollowerFindsTheDrawCallOfItsOwnWidget) {
    AddAsset("a.png", SolidPng(4, 4, kWhite));
    AddAsset("b.png", SolidPng(4, 4, kWhite));
    AddAsset("a.mat", "{}");
    // The first and the third widget look alike, but the second, between them in depth, gives each a draw call.
    SceneObject& root = Make(R"({"components": [{"type": "Panel"}], "children": [
        {"name": "first", "components": [{"type": "TextureWidget", "mainTexture": "a.png", "depth": 0}]},
        {"name": "second", "components": [{"type": "TextureWidget", "mainTexture": "b.png", "depth": 1}]},
        {"name": "third", "components": [{"type": "TextureWidget", "mainTexture": "a.png", "depth": 2}]},
        {"name": "frame", "components": [{"type": "Widget"}]},
        {"name": "effect", "components": [{"type": "MeshRenderer", "sharedMaterial": "a.mat"},
                                          {"type": "ChangeRenderQueue", "referObject": "#third"}]},
        {"name": "list", "components": [{"type": "MeshRenderer", "sharedMaterial": "a.mat"},
                                        {"type": "ChangeRenderQueue", "referObjects": ["#frame", "#second"]}]}]})");
    Step(2);
    EXPECT_EQ(root.Child("effect")->GetComponent<ChangeRenderQueue>()->GetRefRenderQueue(), 3002);
    // Without "cover" in the template the effect goes after its widget: 3002 + 1 = 3003.
    EXPECT_EQ(root.Child("effect")->GetComponent<ChangeRenderQueue>()->dynamicMat->RenderQueue(), 3003);
    EXPECT_EQ(root.Child("list")->GetComponent<ChangeRenderQueue>()->GetRefRenderQueue(), 3001)
        << "the first of the list that is drawn";
}

TEST_F(Effects, AFireBurnsDownLevelByLevelAndScattersItsLastFlamesAsItGoesOut) {
    SceneObject& fire = Make(R"({"components": [{"type": "FireFade", "enabled": false, "k": 0.3, "speed": 3,
                                                 "random": true, "firehigh": ["#high"], "firemid": ["#mid"],
                                                 "firelow": ["#low"], "atmosphere": ["#smoke"]}],
        "children": [{"name": "high", "components": [{"type": "ParticleSystem"}]},
                     {"name": "mid", "components": [{"type": "ParticleSystem"}]},
                     {"name": "low", "components": [{"type": "ParticleSystem", "emissionEnabled": false}]},
                     {"name": "smoke", "components": [{"type": "ParticleSystem"}]}]})");
    auto& fade = *fire.GetComponent<FireFade>();
    // Each group shows as its first letter while it emits, so "hs" means high flames and smoke.
    const auto lit = [&] {
        std::string names;
        for (const char* name : {"high", "mid", "low", "smoke"}) {
            if (fire.Child(name)->GetComponent<engine::ParticleSystem>()->emissionEnabled) names += name[0];
        }
        return names;
    };
    struct Step {
        int level;
        std::string lit;
    };
    // The first lights the middle flames and puts nothing out, since nothing was lit by it before.
    for (const Step& step : {Step{2, "hms"}, Step{3, "hs"}, Step{2, "ms"}, Step{1, "ls"}, Step{9, "ls"}, Step{0, ""}}) {
        // The level has to be set first, because enabling acts on it at once and then switches the
        // component off.
        fade.level = step.level;
        fade.SetEnabled(true);
        EXPECT_EQ(lit(), step.lit) << step.level;
        EXPECT_FALSE(fade.IsEnabled());
    }
    auto& low = *fire.Child("low")->GetComponent<engine::ParticleSystem>();
    // The low flames were the last lit before level 0, so they get a random force within 0.3, the
    // template's "k", either way and the template's speed of 3.
    EXPECT_EQ(low.forceMin, Vector3(-0.3f));
    EXPECT_EQ(low.forceMax, Vector3(0.3f));
    EXPECT_TRUE(low.forceRandomized);
    EXPECT_EQ(low.simulationSpeed, 3);
    EXPECT_EQ(fire.Child("high")->GetComponent<engine::ParticleSystem>()->simulationSpeed, 1) << "only the last group";
}

TEST_F(Effects, AParticleSystemKeepsGoingByRealTimeOnlyWhileTheGameRunsSlowOrNot) {
    // At 10 a second with a life of 9 s no particle dies during the test, so the count equals the
    // number emitted.
    SceneObject& kept = Make(R"({"components": [{"type": "ParticleSystem", "emissionRate": 10, "startLifetime": 9},
                                                {"type": "ParticleSystemUnTimeScale", "particle": "#"}]})");
    auto& system = *kept.GetComponent<engine::ParticleSystem>();
    StepSeconds(1);
    EXPECT_NEAR(system.ParticleCount(), 10, 1) << "as any other at full speed";
    // With the game's time at a standstill, the next ten particles can only come from real time.
    // The first second showed that at full speed time is not counted twice.
    engine::Clock::Current().SetTimeScale(0);
    StepSeconds(1);
    EXPECT_NEAR(system.ParticleCount(), 20, 1);
}

TEST_F(Effects, TheBaseGamesEffectShadersCompileEveryPass) {
    struct Case {
        const char* file;
        const char* shader;
        int passes;
    };
    for (const Case& c :
         {Case{"FastBlur.shader", "Hidden/FastBlur", 3}, Case{"OldFilm.shader", "Hidden/OldFilm", 1},
          Case{"BlurRamp.shader", "Custom/BlurRamp", 1}, Case{"Particles.shader", "Particles/Additive", 1}}) {
        engine::Shader* shader = AddShader(c.file).Find(c.shader);
        ASSERT_NE(shader, nullptr) << c.file;
        // A changed number of passes would matter to code that picks a pass by its index.
        EXPECT_EQ(shader->PassCount(), c.passes) << c.file;
        EXPECT_TRUE(shader->IsSupported()) << c.file;
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Effects, TheBlurRampGrowsForHalfASecondOfGameTime) {
    AddAsset("ramp.mat", "{}");
    auto& ramp = Make(R"({"components": [{"type": "MeshRenderer", "sharedMaterial": "ramp.mat"},
                                         {"type": "BlurControls"}]})");
    // The ramp is read from the shared material, the one into which the component writes.
    auto* material = ramp.GetComponent<engine::MeshRenderer>()->SharedMaterial();
    Step();
    StepSeconds(0.3);
    // The value grows by 1 a second; the tolerance leaves room for a frame more or less.
    EXPECT_NEAR(material->GetFloat("_blurSizeXY"), 0.3f, 0.04f);
    // 0.7 s in all, beyond the half second, so the value has stopped at exactly 0.5.
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(material->GetFloat("_blurSizeXY"), 0.5f);
}

} // namespace
} // namespace tarsk::test
