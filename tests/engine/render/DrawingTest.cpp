/*
 * Draws small scenes through the engine and compares pixels of the result with expected colours.
 * The fixture's helpers build a camera and coloured squares, a Step runs the frame that draws
 * them, and Pixel reads the screen, so a change made after one Step shows up after the next. The
 * screen is 200 by 200 pixels with y pointing up, and a full-screen camera of size 100 shows 200
 * units of height, so world (x, y) lands on pixel (x + 100, y + 100). The last test sends rays
 * through the same mapping into colliders.
 */
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// One world unit is one pixel, and the origin is the middle of the screen.
class Drawing : public EngineTest {
protected:
    // The fields are spliced in after a comma, so they must hold at least one JSON member; that is
    // why the default spells out a depth. Doubled braces are literal ones to fmt, and the lone {}
    // takes the fields.
    Camera& AddCamera(std::string_view fields = R"("depth": 0)") {
        return *Make(fmt::format(R"({{"position": [0, 0, -10], "components": [
                        {{"type": "Camera", "orthographicSize": 100, "backgroundColor": "#0000ff", {}}}]}})",
                                 fields))
                    .GetComponent<Camera>();
    }
    // The square is centred on its position: side 40 at (-50, -50) covers pixels 30 to 70 both
    // ways. Colour goes into the renderer's own material, so changing one square later leaves the
    // others as they are.
    MeshRenderer& AddSquare(Color color, Vector3 position, float side = 40) {
        auto& renderer = SceneObject::Create("square").AddComponent<MeshRenderer>();
        renderer.GetTransform().SetPosition(position);
        renderer.GetTransform().SetLocalScale({side, side, 1});
        renderer.OwnMaterial().SetColor("_Color", color);
        return renderer;
    }
};

TEST_F(Drawing, ASpriteIsUprightAndWhereItsPivotPutsIt) {
    // At 0.05 pixels per unit a texel is 20 units wide. With the pivot in the lower left corner
    // the sprite covers pixels 100 to 140, and texel (0, 1) covers x 100 to 120 and y 120 to 140,
    // so row 0 of an image is its bottom row.
    Image image(2, 2);
    image.Set(0, 1, kRed);
    image.Set(1, 0, kGreen);
    // Point filtering keeps the four texels from blending into each other, so the samples below
    // give pure colours.
    static_cast<Texture&>(AddAsset("a.png", AsText(image.EncodePng(Image::Channels::Rgba))))
        .SetFilter(Texture::Filter::Point);
    AddAsset("a.sprite", R"({"texture": "a.png", "pivot": [0, 0], "pixelsPerUnit": 0.05})");
    AddCamera();
    Make(R"({"components": [{"type": "SpriteRenderer", "sprite": "a.sprite"}]})");
    Step();
    EXPECT_THAT(Pixel(110, 130), Looks(kRed));
    EXPECT_THAT(Pixel(130, 110), Looks(kGreen));
    EXPECT_THAT(Pixel(110, 110), Looks(kBlue)) << "transparent";
    // Left of the pivot, where a centred sprite would have shown red.
    EXPECT_THAT(Pixel(90, 130), Looks(kBlue));
}

TEST_F(Drawing, SortingOrderBeatsTheQueueWhichBeatsDistance) {
    AddCamera();
    MeshRenderer& near = AddSquare(kRed, {0, 0, 1});
    MeshRenderer& far = AddSquare(kGreen, {0, 0, 2});
    Step();
    EXPECT_THAT(Pixel(100, 100), Looks(kRed));
    // Only the far square moves to a later queue, so it is now painted over the near one although
    // it is farther away.
    far.OwnMaterial().SetRenderQueue(3001);
    Step();
    EXPECT_THAT(Pixel(100, 100), Looks(kGreen));
    near.sortingOrder = 1;
    // Half transparency makes the order visible: red drawn over green gives (0.5, 0.5, 0), while
    // green drawn last would give plain green.
    near.OwnMaterial().SetColor("_Color", kRed.WithAlpha(0.5f));
    Step();
    EXPECT_THAT(Pixel(100, 100), Looks({0.5f, 0.5f, 0}));
}

TEST_F(Drawing, CamerasDrawByDepthIntoTheirViewportsAndSeeTheirLayers) {
    // Created first but drawn second because of its depth, or the other camera would clear over
    // it. The mask is a bit set: 4 is 1 << 2, layer 2 alone, and the mask 1 below is layer 0.
    Camera& inset = AddCamera(R"("depth": 1, "rect": [0.5, 0.5, 0.5, 0.5], "cullingMask": 4)");
    inset.backgroundColor = kWhite;
    AddCamera(R"("cullingMask": 1)");
    AddSquare(kRed, {-50, -50, 0});
    AddSquare(kGreen, {0, 0, 0}).Owner().SetLayer(2);
    Step();
    EXPECT_THAT(Pixel(50, 50), Looks(kRed));
    // The green square would cover this pixel in the full-screen camera, whose mask leaves out
    // layer 2.
    EXPECT_THAT(Pixel(95, 95), Looks(kBlue));
    EXPECT_THAT(Pixel(125, 125), Looks(kWhite));
    // The inset fits 200 units into 100 pixels and has its middle at pixel 150, so the green
    // square covers 140 to 160 there.
    EXPECT_THAT(Pixel(150, 150), Looks(kGreen));
    // Pixel 175 is 25 right of the inset's middle, at 2 units per pixel 50 units. The third number
    // is the distance from the camera, so 10 from z = -10 gives 0.
    EXPECT_THAT(inset.ScreenToWorldPoint({175, 150, 10}), Near({50, 0, 0}));
    EXPECT_THAT(inset.WorldToScreenPoint({50, 0, 0}), Near({175, 150, 10}));
}

class Invert final : public Component, public ImageEffect {
public:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        // Pass 1 is the second #fragment of the shader in the test below. The first one writes
        // zeros, so running the wrong pass would give black instead of inverted colours.
        Graphics::Current().Blit(source, destination, material, 1);
    }
    Handle<Material> material;
};

TEST_F(Drawing, AnImageEffectReworksWhatTheCameraDrewIntoItsTexture) {
    AddAsset("invert.shader", R"(#shader "Invert"
        #blend off
        #default _Amount 1
        uniform float _Amount;
        #fragment
        void main() { o_color = vec4(0.0); }
        #fragment
        void main() { o_color = vec4(_Amount - texture(_MainTex, v_uv).rgb, 1.0); })");
    AddAsset("target.rendertexture", R"({"size": [20, 20]})");
    // The camera's 200 units fall on 20 pixels, 10 units each, so the square at (0, 50) covers
    // texture pixels 8 to 12 across and 13 to 17 up.
    Camera& camera = AddCamera(R"("targetTexture": "target.rendertexture")");
    camera.Owner().AddComponent<Invert>().material =
        &static_cast<Material&>(AddAsset("invert.mat", R"({"shader": "invert.shader#Invert"})"));
    AddSquare(kRed, {0, 50, 0});
    Step();
    EXPECT_THAT(camera.targetTexture->Read().At(10, 15), Looks({0, 1, 1}));
    EXPECT_THAT(camera.targetTexture->Read().At(10, 5), Looks({1, 1, 0}));
    // A camera with a target texture leaves the screen alone, even the background.
    EXPECT_THAT(Pixel(100, 100), Looks(kBlack));
}

TEST_F(Drawing, AShaderThatDoesNotCompileIsReportedOnceAndDrawsNothing) {
    AddCamera();
    auto& set = static_cast<ShaderSet&>(AddAsset("bad.shader", "#shader \"Bad\"\n#fragment\nvoid main() { oops }"));
    AddSquare(kRed, {}).OwnMaterial().SetShader(set.Find("Bad"));
    // Three frames try to draw with the broken shader, yet a single error is expected. The blue
    // background shows that the rest of the frame still goes through.
    Step(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"Bad\" does not compile")));
    EXPECT_THAT(Pixel(100, 100), Looks(kBlue));
}

TEST_F(Drawing, EachCameraCallsBackAroundItsOwnDrawingInTheOrderOfDepth) {
    // Without clearing, this camera draws on top of what the one behind it left. It sees layer 1
    // alone, which is where the green square goes.
    Camera& front = AddCamera(R"("depth": 1, "clear": false, "cullingMask": 2)");
    Camera& back = AddCamera(R"("cullingMask": 1)");
    Camera& off = AddCamera(R"("depth": 2)");
    front.Owner().SetName("front");
    back.Owner().SetName("back");
    // It gets callbacks like the others, so a call from a disabled camera would show up in the
    // list.
    off.SetEnabled(false);
    AddSquare(kRed, {-50, -50, 0});
    AddSquare(kGreen, {50, 50, 0}).Owner().SetLayer(1);

    std::vector<std::string> calls;
    // Samples the screen in the middle of a frame, where each square would be, and writes each
    // colour as three digits: "100 001" is red at the low pixel and blue at the high one.
    const auto seen = [&](std::string_view when, Camera* camera) {
        const Color low = Pixel(50, 50);
        const Color high = Pixel(150, 150);
        calls.push_back(fmt::format("{} {}: {:.0f}{:.0f}{:.0f} {:.0f}{:.0f}{:.0f}", when, camera->Name(), low.r, low.g,
                                    low.b, high.r, high.g, high.b));
    };
    for (Camera* camera : {&front, &back, &off}) {
        // The hook uses the camera it is handed, not the loop variable, which is gone by the time
        // the frame runs.
        camera->onPreRender = [&](Camera* drawing) { seen("pre", drawing); };
        camera->onPostRender = [&](Camera* drawing) { seen("post", drawing); };
    }
    Step();
    // The first entry is black because the callback comes before the camera clears. The last one
    // still has red at the low pixel, as the front camera did not clear it.
    EXPECT_THAT(calls,
                ElementsAre("pre back: 000 000", "post back: 100 001", "pre front: 100 001", "post front: 100 010"));
}

TEST_F(Drawing, ShadersGoByTheirNamesAndAMaterialMayNameOne) {
    ASSERT_NE(Shader::Find("Unlit/Texture"), nullptr);
    EXPECT_EQ(Shader::Find("Unlit/Texture")->Queue(), kOpaqueQueue);
    EXPECT_NE(Shader::Find("Hidden/Unlit/Transparent Colored 2"), nullptr);
    EXPECT_EQ(Shader::Find("Unlit/Nothing"), nullptr);
    // A game's own shaders are found through their files, and among the resident ones.
    AddAsset("glow.shader", "#shader \"Glow\"\n#fragment\nvoid main() { o_color = vec4(0.0, 1.0, 0.0, 1.0); }");
    // Find does not know a shader that came from a game's file, though it is loaded and listed as
    // resident.
    EXPECT_EQ(Shader::Find("Glow"), nullptr);
    EXPECT_THAT(Shader::Resident(), Contains(Property(&Shader::Name, "Glow")));

    AddCamera();
    // This material names a shader directly, while the next one gives a file and the shader's name
    // within it after the #.
    auto& opaque = static_cast<Material&>(
        AddAsset("opaque.mat", R"({"shader": "Unlit/Texture", "colors": {"_Color": [1, 0, 0, 0.5]}})"));
    auto& glow = static_cast<Material&>(AddAsset("glow.mat", R"({"shader": "glow.shader#Glow"})"));
    AddSquare(kRed, {-50, 0, 0}).SetSharedMaterial(&opaque);
    AddSquare(kRed.WithAlpha(0.5f), {0, 0, 0});
    // The shared material replaces the square's own one, so the red set by AddSquare is not drawn;
    // the Glow shader writes green whatever the colour.
    AddSquare(kRed, {50, 0, 0}).SetSharedMaterial(&glow);
    Step();
    EXPECT_THAT(Pixel(50, 100), Looks(kRed)) << "drawn without blending";
    EXPECT_THAT(Pixel(100, 100), Looks({0.5f, 0, 0.5f}));
    EXPECT_THAT(Pixel(150, 100), Looks(kGreen));
}

TEST_F(Drawing, ARenderTextureThatACameraDrewIntoIsReadBackAndDrawnWith) {
    auto& view =
        static_cast<RenderTexture&>(AddAsset("view.rendertexture", R"({"size": [20, 20], "filter": "Point"})"));
    // Depth -1 puts this camera before the one for the screen, so the sprite shows what was drawn
    // in the same frame.
    AddCamera(R"("depth": -1, "cullingMask": 2, "targetTexture": "view.rendertexture")");
    AddSquare(kRed, {0, 50, 0}).Owner().SetLayer(1);
    // The background is black so that blue on the screen can only have come out of the texture.
    AddCamera(R"("cullingMask": 1, "backgroundColor": "#000000")");
    const Handle<Sprite> picture = Sprite::Create(view, {}, Vector2(0.5f));
    // 20 pixels at 0.1 per unit make a sprite of 200 units, which fills the screen: screen pixel
    // (100, 150) shows texture pixel (10, 15).
    picture->pixelsPerUnit = 0.1f;
    SceneObject::Create("picture").AddComponent<SpriteRenderer>().sprite = picture;
    Step();

    const Image pixels = view.Read();
    EXPECT_THAT(pixels.At(10, 15), Looks(kRed));
    EXPECT_THAT(pixels.At(10, 5), Looks(kBlue));
    EXPECT_THAT(pixels.At(3, 15), Looks(kBlue));
    EXPECT_THAT(Pixel(100, 150), Looks(kRed));
    EXPECT_THAT(Pixel(100, 50), Looks(kBlue));
}

TEST_F(Drawing, ReadBackPixelsComeThroughPngUnchanged) {
    AddCamera();
    AddSquare(kRed, {-50, -50, 0});
    AddSquare(kGreen.WithAlpha(0.5f), {50, 50, 0});
    Step();
    const Image frame = Graphics::Current().Screen().Read();

    const Bytes png = frame.EncodePng(Image::Channels::Rgba);
    EXPECT_THAT(AsText(png), StartsWith("\x89PNG\r\n\x1A\n"));
    const Image decoded = Image::Decode(png);
    // The sizes are asserted, not just expected, so that a wrong one ends the test before the
    // pixels are read.
    ASSERT_EQ(decoded.Width(), 200);
    ASSERT_EQ(decoded.Height(), 200);
    EXPECT_THAT(decoded.Pixels(), ElementsAreArray(frame.Pixels()));
    EXPECT_THAT(decoded.At(50, 50), Looks(kRed));
    // Half of the green over the blue background.
    EXPECT_THAT(decoded.At(150, 150), Looks({0, 0.5f, 0.5f}));
    EXPECT_THAT(decoded.At(150, 50), Looks(kBlue));

    // The screenshot of the command line, which has no alpha.
    application->SaveScreenshot(folder / "shot.png");
    const Image shot = Image::Decode(ReadFile(folder / "shot.png"));
    EXPECT_THAT(shot.At(50, 50), Looks(kRed));
    EXPECT_THAT(shot.At(150, 150), Looks({0, 0.5f, 0.5f}));
    EXPECT_EQ(shot.At(150, 150).a, 1);
}

TEST_F(Drawing, RaysHitEnabledCollidersOfTheirLayersNearestFirst) {
    const Camera& camera = AddCamera();
    // The box "near" is 30 by 10, doubled in x to 60 and then turned by 90 degrees, so it spans x
    // -5 to 5 and y -30 to 30, with its front face at z = -1. The box "off" would be hit before
    // both if being disabled did not count.
    Make(R"({"children": [
        {"name": "far", "position": [0, 0, 5], "layer": 1, "components": [{"type": "BoxCollider", "size": [80, 80, 0]}]},
        {"name": "near", "rotation": [0, 0, 90], "scale": [2, 1], "components": [{"type": "BoxCollider", "size": [30, 10, 2]}]},
        {"name": "off", "components": [{"type": "BoxCollider", "size": [90, 90, 9], "enabled": false}]}]})");
    // Lists the hits in the order they are returned, as name@z with a space after each one, so
    // that one string checks both the set and the order.
    const auto hit = [&](Vector2 point, float distance = kInfinity, LayerMask layers = kAllLayers) {
        std::string names;
        for (const RaycastHit& each : Physics::Current().RaycastAll(camera.ScreenPointToRay(point), distance, layers)) {
            names += fmt::format("{}@{:.0f} ", each.collider->Name(), each.point.z);
        }
        return names;
    };
    // Pixel (100, 125) is world (0, 25), inside both boxes. In the next check world (25, 0) misses
    // the narrow turned one.
    EXPECT_EQ(hit({100, 125}), "near@-1 far@5 ");
    EXPECT_EQ(hit({125, 100}), "far@5 ");
    // From the camera at z = -10 the faces are about 9 and 15 units away, so a reach of 12 ends
    // between them.
    EXPECT_EQ(hit({100, 125}, 12), "near@-1 ");
    EXPECT_EQ(hit({100, 125}, kInfinity, 2), "far@5 ");
    EXPECT_EQ(hit({150, 100}), "");
}

} // namespace
} // namespace tarsk::test
