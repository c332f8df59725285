/*
 * Checks, by pixel colours and material properties, that meshes and particles with renderers of
 * their own are cut by the clipping panels around them, and that page turning and particle scaling
 * work. The clipping tests build panels with Nest, hang an effect in the innermost one, step so
 * that the clip takes effect, then read points counted from the middle of the screen. They draw
 * with the base game's own shader files, so a change to those can break them. The scaling tests
 * have a separate fixture that takes the screen's size from the test parameter.
 */
#include "client/bindings/Bindings.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/ui/effects/UICullTransition.h"
#include "client/ui/effects/UIEffect.h"
#include "client/ui/effects/UIEffectClip.h"
#include "client/ui/effects/UIParticleScaler.h"
#include "engine/base/Files.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderSet.h"
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using toolkit::Panel;

/// The base game's own shaders, found by draw calls and effects as the client finds them.
class Effects : public ToolkitTest {
protected:
    void SetUp() override {
        RegisterBindings();
        ToolkitTest::SetUp();
        for (const std::string_view file : {"shaders/effects", "shaders/flip", "Shaders/Particles"}) {
            const std::string text(
                AsText(ReadFile(SourceFolder() / fmt::format("games/base/content/common/{}.shader", file))));
            // The asset is named after the file without its folder: shaders/effects becomes
            // effects.shader, the name that materials write before the #.
            shaders.emplace_back(
                static_cast<ShaderSet*>(&AddAsset(fmt::format("{}.shader", file.substr(file.find('/') + 1)), text)));
        }
        // The loaded sets are asked first, in load order, and Shader::Find serves the names that
        // none of them has.
        toolkit::Toolkit::Current().shaderLookup = [this](std::string_view name) -> Shader* {
            for (const Handle<ShaderSet>& set : shaders) {
                if (Shader* shader = set->Find(name)) return shader;
            }
            return Shader::Find(name);
        };
        // A vertex is x, y, z, then u, v. The square reaches 100 from its centre, farther than a
        // panel's 60, so an edge seen at 60 comes from the clip and not from the mesh.
        AddAsset("square.mesh", R"({"vertices": [[-100, -100, 0, 0, 0], [100, -100, 0, 1, 0], [100, 100, 0, 1, 1],
                                                   [-100, 100, 0, 0, 1]], "triangles": [0, 1, 2, 0, 2, 3]})");
        AddAsset("red.png", SolidPng(8, 8, kRed));
        AddAsset("blue.png", SolidPng(8, 8, kBlue));
    }

    /// Clipping panels inside one another, each 120 square and 40 up and to the right of the one outside it.
    SceneObject& Nest(int depth) {
        // Positions are relative to the parent, so the centres lie at (0, 0), (40, 40), (80, 80)
        // and so on. Softness 0 gives hard edges, which lets a pixel be either the full colour or
        // the background. The innermost panel is returned; for a depth of 0 that is root.
        SceneObject* parent = root;
        for (int i = 0; i < depth; ++i) {
            Panel& panel = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 120, 120],
                                       "clipSoftness": [0, 0])",
                                    parent);
            if (i > 0) panel.GetTransform().SetLocalPosition({40, 40, 0});
            parent = &panel.Owner();
        }
        return *parent;
    }

    /// A green square of 200 that draws through a renderer of its own, with an additive effect shader.
    SceneObject& AddEffect(SceneObject& parent, std::string_view shader, std::string_view component) {
        // The text after the # picks one shader of the set. For UIEffect the caller names the
        // variant with its level number; UIEffectClip adds the number itself.
        const std::string material =
            fmt::format(R"({{"shader": "effects.shader#{}", "colors": {{"_Color": "#00ff00"}}}})", shader);
        AddAsset("glow.mat", material);
        return Make(fmt::format(R"({{"name": "glow", "components": [
                        {{"type": "MeshRenderer", "mesh": "square.mesh", "sharedMaterial": "glow.mat"}},
                        {{"type": "{}"}}]}})",
                                component),
                    &parent.GetTransform());
    }

    /// A green column of particles 12 wide that rises from `at` to far above the panels.
    SceneObject& AddFountain(SceneObject& parent, Vector2 at, std::string_view shader, std::string_view component) {
        AddAsset("sparks.mat", fmt::format(R"({{"shader": "{}"}})", shader));
        SceneObject& fountain = Make(fmt::format(R"({{"name": "sparks", "position": [{}, {}, 0], "components": [
                        {{"type": "ParticleSystem", "sharedMaterial": "sparks.mat", "autoSimulate": false,
                          "emissionRate": 60, "startSpeed": 120, "startLifetime": 2, "startSize": 12,
                          "spreadAngle": 0, "startColor": "#00ff00", "endColor": "#00ff00"}},
                        {{"type": "{}"}}]}})",
                                                 at.x, at.y, component),
                                     &parent.GetTransform());
        // At 60 particles a second and speed 120, neighbours are 2 apart, far less than their size
        // of 12, so the column has no gaps. It grows 120 * 2 = 240 high. With autoSimulate off,
        // later frames leave it as it is.
        fountain.GetComponent<ParticleSystem>()->Simulate(2);
        return fountain;
    }

    std::vector<Handle<ShaderSet>> shaders;
};

TEST_F(Effects, AnEffectIsClippedByEveryPanelAroundIt) {
    AddEffect(Nest(2), "Tarsk/Effect Additive 2", "UIEffect");
    Step(2);
    // The outer panel shows -60..60, the inner one -20..100: both leave -20..60.
    for (const auto& [x, y] : {std::pair{0, 0}, {50, 50}, {-15, 55}})
        EXPECT_THAT(At(x, y), Looks(kGreen)) << x << "," << y;
    // The first two points lie in the outer panel alone and the other three in the inner one
    // alone, so losing either clip would turn some of them green. The square, centred at (40, 40),
    // covers all five.
    for (const auto& [x, y] : {std::pair{-40, 0}, {0, -40}, {70, 0}, {0, 70}, {90, 90}}) {
        EXPECT_THAT(At(x, y), Looks(kBackground)) << x << "," << y;
    }
}

TEST_F(Effects, AnEffectSetsOneLevelForEachOfUpToFourClippingPanels) {
    // Three panels set _ClipRange0 to _ClipRange2; five stop at _ClipRange3.
    for (const auto& [panels, levels] : {std::pair{3, 3}, {5, 4}}) {
        SceneObject& effect = AddEffect(Nest(panels), "Tarsk/Effect Additive 4", "UIEffect");
        Step();
        const Material& material = *effect.GetComponent<Renderer>()->SharedMaterial();
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(material.HasProperty(fmt::format("_ClipRange{}", level)), level < levels)
                << panels << " panels, level " << level;
        }
        // Takes the nest away at once, so that the next round starts without its panels.
        root->GetTransform().Child(1).Owner().DestroyNow();
    }
}

TEST_F(Effects, TheEffectsOwnMaterialIsACopyAndTextureAndShaderAreRefused) {
    SceneObject& effect = AddEffect(Nest(1), "Tarsk/Effect Additive 1", "UIEffect");
    auto& widget = *effect.GetComponent<UIEffect>();
    Material& given = static_cast<Material&>(AddAsset("given.mat", R"({"renderQueue": 3100})"));
    given.SetName("Sparks");
    widget.SetMaterial(&given);
    EXPECT_NE(widget.GetMaterial(), &given);
    // The copy's name joins the prefix, the render queue 3100 and the given material's name.
    EXPECT_EQ(widget.GetMaterial()->Name(), "[Effect]3100Sparks");
    EXPECT_EQ(effect.GetComponent<Renderer>()->SharedMaterial(), widget.GetMaterial());
    EXPECT_THROW(widget.SetMainTexture(nullptr), Error);
    EXPECT_THROW(widget.SetShader(nullptr), Error);
}

TEST_F(Effects, AClipOfOneRendererTakesTheVariantForItsLevelsAndCutsAtItsPanel) {
    SceneObject& effect = AddEffect(Nest(1), "Tarsk/Effect Additive", "UIEffectClip");
    Step(2);
    const auto& clip = *effect.GetComponent<UIEffectClip>();
    ASSERT_NE(clip.DynamicMaterial(), nullptr);
    // The material names the shader without a number; with one panel around it, the clip looks for
    // that name with " 1" added.
    EXPECT_EQ(clip.DynamicMaterial()->GetShader()->Name(), "Tarsk/Effect Additive 1");
    EXPECT_THAT(clip.DynamicMaterial()->Name(), EndsWith(" (Dynamic)"));
    EXPECT_THAT(At(50, -50), Looks(kGreen));
    EXPECT_THAT(At(70, 0), Looks(kBackground));
    EXPECT_THAT(At(0, -80), Looks(kBackground));
}

TEST_F(Effects, AClipWithoutItsVariantSaysSoAndDrawsUnclipped) {
    AddAsset("plain.mat", R"({"shader": "flip.shader#Wistmere/Transparent Flip"})");
    SceneObject& effect = Make(R"({"components": [{"type": "MeshRenderer", "sharedMaterial": "plain.mat"},
                                                  {"type": "UIEffectClip"}]})",
                               &Nest(1).GetTransform());
    // The error is there as soon as Make returns, before any Step. The clip then keeps the given
    // shader, so a missing variant costs the clipping and not the effect.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Wistmere/Transparent Flip 1 not found!")));
    EXPECT_EQ(effect.GetComponent<UIEffectClip>()->DynamicMaterial()->GetShader()->Name(), "Wistmere/Transparent Flip");
}

TEST_F(Effects, AParticleSystemIsClippedLikeAMesh) {
    struct Case {
        std::string_view component;
        std::string_view shader;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    // The column rises at x 40 from -56. The outer panel shows -60..60 and the inner one -20..100. An effect widget is
    // clipped by both, a clip of one renderer by the inner panel alone.
    for (const Case& c :
         {Case{"UIEffect", "effects.shader#Tarsk/Effect Additive 2", {-15, 0, 30, 55}, {-40, -30, 70, 90}},
          Case{"UIEffectClip", "Particles.shader#Particles/Additive", {-15, 30, 70, 95}, {-40, -30}}}) {
        // The position is relative to the inner panel at (40, 40), so the column starts at y 40 -
        // 90 = -50, and half a particle below that is -56. The points at -40 and -30 are thus on
        // the column, and blank because of the clip.
        AddFountain(Nest(2), {0, -90}, c.shader, c.component);
        Step(2);
        for (const int y : c.shown) EXPECT_THAT(At(40, y), Looks(kGreen)) << c.component << " at " << y;
        for (const int y : c.hidden) EXPECT_THAT(At(40, y), Looks(kBackground)) << c.component << " at " << y;
        EXPECT_THAT(At(60, 0), Looks(kBackground)) << "beside the column";
        root->GetTransform().Child(1).Owner().DestroyNow();
    }
}

TEST_F(Effects, ClippedParticlesStayInsideTheWindowOfAScrollingPanel) {
    SceneObject& content = Nest(1);
    AddFountain(content, {0, -150}, "effects.shader#Tarsk/Effect Additive 1", "UIEffect");
    auto& panel = *content.GetComponent<Panel>();
    // A scroll view moves the content and the region the other way, so that the window stays where it was.
    panel.GetTransform().SetLocalPosition({0, 50, 0});
    // The clip region moves up by 50 with its panel, and this offset brings the window back to
    // -60..60. Changing one without the other would make the window slide.
    panel.clipOffset = {0, -50};
    Step(2);
    for (const int y : {-50, 0, 55}) EXPECT_THAT(At(0, y), Looks(kGreen)) << y;
    // The column runs through these three heights, so background here means that it was cut.
    for (const int y : {-80, -65, 70}) EXPECT_THAT(At(0, y), Looks(kBackground)) << y;
}

/// A red picture that turns over to show a blue one beneath, inside a clipping panel.
TEST_F(Effects, APageTurnsOverFromItsUpperRightCorner) {
    // The picture spans -80 to 80, wider than the panel's window, so the point at 70 tests the
    // clip and not the picture's edge.
    SceneObject& page = Make(R"({"name": "page", "components": [
        {"type": "TextureWidget", "mainTexture": "red.png", "width": 160, "height": 160},
        {"type": "UICullTransition", "TransitionTexture": "blue.png"}]})",
                             &Nest(1).GetTransform());
    auto& flip = *page.GetComponent<UICullTransition>();
    Step(2);
    EXPECT_THAT(At(-50, -50), Looks(kRed));
    EXPECT_THAT(At(50, 50), Looks(kRed)) << "whole at 1";
    EXPECT_THAT(At(70, 0), Looks(kBackground)) << "clipped by the panel";

    flip.SetCullValue(0.5f);
    Step();
    EXPECT_THAT(At(-50, -50), Looks(kRed));
    EXPECT_THAT(At(50, 50), Looks(kBlue)) << "the upper right half shows what lies beneath";
    EXPECT_THAT(At(50, -50), Looks(kBlue, 0.6f)) << "the fold runs along the other diagonal, in its shadow";

    flip.SetCullValue(0);
    Step();
    // The lower left corner is the last to turn, so blue here means that the whole page is over.
    EXPECT_THAT(At(-50, -50), Looks(kBlue));
}

/// A screen of the given width and height, beside the boot object.
class ParticleScaling : public EngineTest, public WithParamInterface<std::tuple<int, int, bool, float>> {
protected:
    // GoogleTest constructs the fixture before calling SetUp, so the size is already in options by
    // then.
    ParticleScaling() {
        RegisterBindings();
        options.width = std::get<0>(GetParam());
        options.height = std::get<1>(GetParam());
    }
};

TEST_P(ParticleScaling, ParticlesShrinkOnScreensTallerThanTheReference) {
    // The factor is the reference shape over the screen's: (1920 / 1080) / (1080 / 540) = 1.7778 /
    // 2 = 0.88889. It stays 1 on wider shapes, such as 2048 / 1536 = 1.3333, and when iPadBg is
    // off.
    const auto [width, height, followShape, factor] = GetParam();
    SceneObject::Create("GameManager").AddComponent<GameManager>().iPadBg = followShape;
    SceneObject& effect = Make(R"({"components": [{"type": "UIParticleScaler"}, {"type": "ParticleSystem"}],
        "children": [{"name": "sparks", "scale": [2, 2, 1], "components": [{"type": "ParticleSystem"}]},
                     {"name": "hidden", "active": false, "components": [{"type": "ParticleSystem"}]},
                     {"name": "gone", "components": [{"type": "ParticleSystem"}]},
                     {"name": "plain", "scale": [3, 3, 3]}]})");
    // Destroyed before the first Step, so the scaler has to cope with a child that has gone.
    effect.Child("gone")->DestroyNow();
    Step(3);
    EXPECT_THAT(effect.GetTransform().LocalScale(), Near(Vector3(factor)));
    // The factor multiplies the scale that the child already has, so at 0.88889 a scale of (2, 2,
    // 1) becomes (1.7778, 1.7778, 0.88889).
    EXPECT_THAT(effect.Child("sparks")->GetTransform().LocalScale(), Near({2 * factor, 2 * factor, factor}));
    EXPECT_THAT(effect.Child("hidden")->GetTransform().LocalScale(), Near(Vector3(factor))) << "switched off too";
    EXPECT_THAT(effect.Child("plain")->GetTransform().LocalScale(), Near(Vector3(3))) << "no particle system";
    EXPECT_EQ(effect.GetComponent<UIParticleScaler>()->ScaleDatas().has_value(), factor < 1)
        << "records only where it scales";
}

// 2160 over 1080 is 2; 1920 over 1080 is exactly the reference shape, which is left alone.
INSTANTIATE_TEST_SUITE_P(Screens, ParticleScaling,
                         testing::Values(std::tuple{540, 1080, true, 0.88889f}, std::tuple{540, 960, true, 1.f},
                                         std::tuple{540, 1080, false, 1.f}, std::tuple{1536, 2048, true, 1.f}));

} // namespace
} // namespace tarsk::test
