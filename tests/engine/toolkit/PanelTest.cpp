/*
 * Draws sprites, textures and custom widgets through panels and checks pixels, draw calls and
 * shader names. A panel collects the widgets below it, orders them by depth, clips them and groups
 * neighbours with the same texture into draw calls. Most tests build a small scene, take a step,
 * and sample points just inside and outside the expected edges. They then change depth, parent or
 * size, and take another step before looking again, because draw calls and pixels follow with the
 * step.
 */
#include "tests/engine/toolkit/ToolkitTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using namespace toolkit;

using Panels = ToolkitTest;

TEST_F(Panels, SpritesOfOneAtlasShareADrawCallAndSitWhereTheirPivotsPutThem) {
    Panel& panel = AddPanel();
    AddSprite(panel.Owner(), "red", {-50, 0});
    AddSprite(panel.Owner(), "green", {0, 0}, R"("pivot": "BottomLeft")");
    AddSprite(panel.Owner(), "blue", {50, -50}, R"("pivot": "TopRight")");
    Step();

    // The sprites are 40 by 40. Red is centred on x = -50 and ends at -70, so -71 is bare. Green
    // has its lower left corner at the middle and covers 0 to 40 both ways. Blue hangs from its
    // upper right corner, covering 10 to 50 across and -90 to -50 down.
    EXPECT_THAT(At(-50, 0), Looks(kRed));
    EXPECT_THAT(At(-71, 0), Looks(kBackground));
    EXPECT_THAT(At(2, 2), Looks(kGreen));
    EXPECT_THAT(At(38, 38), Looks(kGreen));
    EXPECT_THAT(At(-2, -2), Looks(kBackground));
    EXPECT_THAT(At(48, -52), Looks(kBlue));
    EXPECT_THAT(At(12, -88), Looks(kBlue));
    EXPECT_EQ(panel.DrawCalls().size(), 1u);
    // The count for the whole frame is also one, so nothing besides the panel draws.
    EXPECT_EQ(Graphics::Current().DrawCallCount(), 1);
}

TEST_F(Panels, DepthOrdersWidgetsInAPanelAndPanelsAmongThemselves) {
    Panel& lower = AddPanel(R"("depth": 0)");
    Panel& upper = AddPanel(R"("depth": 1)");
    SpriteWidget& red = AddSprite(lower.Owner(), "red", {-30, 0}, R"("depth": 5)");
    AddSprite(lower.Owner(), "green", {-10, 0}, R"("depth": 2)");
    AddSprite(upper.Owner(), "blue", {20, 0}, R"("depth": -10)");
    Step();
    // Red spans -50 to -10, green -30 to 10 and blue 0 to 40. So -20 lies in red and green, and 5
    // in green and blue.
    EXPECT_THAT(At(-20, 0), Looks(kRed)) << "depth 5 over depth 2";
    EXPECT_THAT(At(5, 0), Looks(kBlue)) << "a higher panel over any depth of a lower one";

    // Both orders turn round: red falls below green's 2, and blue's whole panel falls below the
    // other. The points at -40 and 30 have a single sprite each and keep their colours.
    red.SetDepth(1);
    upper.SetDepth(-1);
    Step();
    EXPECT_THAT(At(-20, 0), Looks(kGreen));
    EXPECT_THAT(At(5, 0), Looks(kGreen));
    EXPECT_THAT(At(-40, 0), Looks(kRed));
    EXPECT_THAT(At(30, 0), Looks(kBlue));
}

TEST_F(Panels, AClippingPanelCutsItsWidgetsAndANestedOneIsCutByBoth) {
    // No softness makes the edges hard, so points 5 to either side of the limit at 50 show the
    // full colour or none.
    Panel& outer = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 100, 100], "clipSoftness": [0, 0])");
    AddSprite(outer.Owner(), "red", {0, 0}, R"("width": 160, "height": 160)");
    Step();
    EXPECT_THAT(At(45, 0), Looks(kRed));
    EXPECT_THAT(At(55, 0), Looks(kBackground));
    EXPECT_THAT(At(0, -55), Looks(kBackground));

    // The inner region reaches right of the outer one, and the inner panel sits 30 to the right.
    Panel& inner = AddPanel(R"("depth": 1, "clipping": "SoftClip", "baseClipRegion": [0, 0, 60, 60],
                               "clipSoftness": [0, 0])",
                            &outer.Owner());
    inner.GetTransform().SetLocalPosition({30, 0, 0});
    AddSprite(inner.Owner(), "green", {0, 0}, R"("width": 160, "height": 160)");
    Step();
    // Moved 30 to the right, the inner region spans 0 to 60 across and -30 to 30 in height, and
    // the outer one ends at 50. Both colours show only where allowed: 10 lies in both, 55 is past
    // the outer edge, and a height of 35 is above the inner region.
    EXPECT_THAT(At(10, 0), Looks(kGreen)) << "inside both";
    EXPECT_THAT(At(55, 0), Looks(kBackground)) << "inside the inner region only";
    EXPECT_THAT(At(-10, 0), Looks(kRed)) << "inside the outer region only";
    EXPECT_THAT(At(10, 35), Looks(kRed));
    // The number at the end of the name is the count of clipping panels, here two.
    EXPECT_THAT(inner.DrawCalls().front()->DynamicMaterial()->GetShader()->Name(),
                "Hidden/Unlit/Transparent Colored 2");
}

TEST_F(Panels, SoftEdgesFadeAndATextureMaskShowsWhereItsAlphaIs) {
    Panel& soft = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [-50, 0, 80, 80], "clipSoftness": [20, 20])");
    AddSprite(soft.Owner(), "red", {-50, 0}, R"("width": 100, "height": 100)");

    // Two texels, the left one opaque and the right one clear. Point filtering keeps them from
    // blending, so the region, 10 to 90 across, is split sharply at 50.
    Image mask(2, 1);
    mask.Set(0, 0, kWhite);
    mask.Set(1, 0, kClear);
    static_cast<engine::Texture&>(AddAsset("mask.png", AsText(mask.EncodePng(Image::Channels::Rgba))))
        .SetFilter(engine::Texture::Filter::Point);
    Panel& masked = AddPanel(R"("clipping": "TextureMask", "baseClipRegion": [50, 0, 80, 80],
                                "clipTexture": "mask.png")");
    AddSprite(masked.Owner(), "green", {50, 0}, R"("width": 100, "height": 100)");
    Step();

    EXPECT_THAT(At(-50, 0), Looks(kRed));
    // The region begins at -90 and fades over 20, so this point, 5 inside, is partly transparent.
    // The sprite itself reaches to -100, so the fade can only come from the clipping. The bounds
    // are wide because the exact curve does not matter here.
    const float faded = At(-85, 0).r;
    EXPECT_GT(faded, 0.1f);
    EXPECT_LT(faded, 0.9f) << "within the softness of the edge";
    EXPECT_THAT(At(30, 0), Looks(kGreen));
    EXPECT_THAT(At(70, 0), Looks(kBackground)) << "where the mask is clear";
    // The sprite reaches up to 50 but the region only to 40, so a height of 45 is cut even where
    // the mask is opaque.
    EXPECT_THAT(At(30, 45), Looks(kBackground)) << "outside the region";
}

TEST_F(Panels, SlicedSpritesKeepTheirBordersAndFilledOnesShowTheirPart) {
    Panel& panel = AddPanel();
    AddSprite(panel.Owner(), "framed", {-50, 50}, R"("spriteType": "Sliced", "width": 80, "height": 80)");
    AddSprite(panel.Owner(), "framed", {50, 50},
              R"("spriteType": "Sliced", "fillCenter": false, "width": 80, "height": 80)");
    AddSprite(panel.Owner(), "blue", {-50, -50},
              R"("spriteType": "Filled", "fillDirection": "Horizontal", "fillAmount": 0.5, "width": 80, "height": 80)");
    SpriteWidget& clock = AddSprite(panel.Owner(), "yellow", {50, -50},
                                    R"("spriteType": "Filled", "fillAmount": 0.25, "width": 80, "height": 80)");
    Step();

    // The sprite spans -90 to -10. At 2 inside the edge the red border shows, and at 6 inside the
    // white middle, so the border is not stretched with the sprite.
    EXPECT_THAT(At(-88, 50), Looks(kRed)) << "the frame stays 4 wide";
    EXPECT_THAT(At(-84, 50), Looks(kWhite));
    EXPECT_THAT(At(-50, 50), Looks(kWhite));
    EXPECT_THAT(At(50, 50), Looks(kBackground)) << "no middle";
    EXPECT_THAT(At(88, 50), Looks(kRed));
    // Half of a span from -90 to -10 ends at -50, which leaves -70 filled and -30 empty.
    EXPECT_THAT(At(-70, -50), Looks(kBlue));
    EXPECT_THAT(At(-30, -50), Looks(kBackground));
    EXPECT_THAT(At(70, -30), Looks(kYellow)) << "a quarter clockwise from the top";
    EXPECT_THAT(At(30, -30), Looks(kBackground));
    EXPECT_THAT(At(70, -70), Looks(kBackground));

    // Three quarters anticlockwise from the top cover the upper left, lower left and lower right,
    // leaving the upper right empty, which was the only part filled before.
    clock.SetFillAmount(0.75f);
    clock.SetInvert(true);
    Step();
    EXPECT_THAT(At(30, -30), Looks(kYellow)) << "inverted, the sweep starts towards the left";
    EXPECT_THAT(At(30, -70), Looks(kYellow));
    EXPECT_THAT(At(70, -30), Looks(kBackground));
}

/// Counts how often it fills its geometry.
class CountingWidget final : public Widget {
public:
    int fills = 0;

private:
    // The quad depends on the widget's own rectangle and colour, not on its place or the panel's
    // alpha, so only a change to the former calls for another fill.
    void OnFill(std::vector<Vertex>& vertices) override {
        ++fills;
        AppendQuad(vertices, LocalRect(), {0, 0, 1, 1}, GetColor().Packed());
    }
};

TEST_F(Panels, GeometryIsMadeAgainOnlyWhenItChangesAndAlphaFadesWhatIsBelow) {
    Panel& panel = AddPanel();
    SceneObject& holder = SceneObject::Create("holder", &panel.GetTransform());
    auto& widget = holder.AddComponent<CountingWidget>();
    widget.SetColor(kGreen);
    // Several steps without a change must still fill the geometry just once.
    Step(3);
    EXPECT_EQ(widget.fills, 1);
    EXPECT_THAT(At(0, 0), Looks(kGreen));

    holder.GetTransform().SetLocalPosition({60, 0, 0});
    panel.SetAlpha(0.5f);
    Step();
    EXPECT_EQ(widget.fills, 1) << "moving and fading place the same geometry anew";
    EXPECT_THAT(At(60, 0), Looks({0, 0.5f, 0, 1}));
    EXPECT_THAT(At(0, 0), Looks(kBackground));

    // Centred on 60 and 20 wide, the widget now ends at 70, so 75 is bare.
    widget.SetDimensions(20, 20);
    Step();
    EXPECT_EQ(widget.fills, 2);
    EXPECT_THAT(At(75, 0), Looks(kBackground));

    holder.SetActive(false);
    Step();
    EXPECT_THAT(At(60, 0), Looks(kBackground));
    // Hiding and showing keeps the place, the size and the panel's alpha, so the same half green
    // returns.
    holder.SetActive(true);
    Step();
    EXPECT_THAT(At(60, 0), Looks({0, 0.5f, 0, 1}));
}

TEST_F(Panels, AWidgetMovesToTheNearestPanelAsPanelsComeAndGo) {
    Panel& outer = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 40, 40], "clipSoftness": [0, 0])");
    SceneObject& middle = SceneObject::Create("middle", &outer.GetTransform());
    SpriteWidget& sprite = AddSprite(middle, "red", {0, 0}, R"("width": 100, "height": 100)");
    Step();
    EXPECT_EQ(sprite.GetPanel(), &outer);
    // The region ends at 20, so the wide sprite is cut before it reaches 30.
    EXPECT_THAT(At(30, 0), Looks(kBackground));

    Panel& inner = middle.AddComponent<Panel>();
    inner.SetDepth(3);
    Step();
    EXPECT_EQ(sprite.GetPanel(), &inner);
    EXPECT_THAT(At(30, 0), Looks(kBackground)) << "still cut by the outer panel";
    // The only widget has moved on to the inner panel, so nothing is left for the outer one to
    // draw.
    EXPECT_TRUE(outer.DrawCalls().empty());

    // Switching the panel off is not enough, as the outer one would be the next above. Moving the
    // sprite to the root, with its place in the world kept, leaves it without any.
    inner.SetEnabled(false);
    sprite.GetTransform().SetParent(&root->GetTransform(), Transform::Keep::World);
    Step();
    EXPECT_EQ(sprite.GetPanel(), nullptr);
    EXPECT_THAT(At(30, 0), Looks(kBackground)) << "without a panel nothing draws it";
}

TEST_F(Panels, AWidgetKnowsWhichOfItsPanelsDrawCallsDrawsIt) {
    // A texture of its own, apart from the atlas, so this picture cannot share a draw call with
    // the sprites.
    AddAsset("white.png", SolidPng(4, 4, kWhite));
    Panel& panel = AddPanel();
    SpriteWidget& red = AddSprite(panel.Owner(), "red", {-60, 0}, R"("depth": 0)");
    SpriteWidget& green = AddSprite(panel.Owner(), "green", {-20, 0}, R"("depth": 1)");
    auto& picture = *Make(R"({"components": [{"type": "TextureWidget", "mainTexture": "white.png", "depth": 2}]})",
                          &panel.GetTransform())
                         .GetComponent<TextureWidget>();
    SpriteWidget& blue = AddSprite(panel.Owner(), "blue", {60, 0}, R"("depth": 3)");
    auto& frame = *Make(R"({"components": [{"type": "Widget"}]})", &panel.GetTransform()).GetComponent<Widget>();
    Step();
    // The blue sprite shares the atlas of the first draw call, but the picture between them splits it off.
    ASSERT_EQ(panel.DrawCalls().size(), 3u);
    EXPECT_EQ(red.GetDrawCall(), panel.DrawCalls()[0]);
    EXPECT_EQ(green.GetDrawCall(), panel.DrawCalls()[0]);
    EXPECT_EQ(picture.GetDrawCall(), panel.DrawCalls()[1]);
    EXPECT_EQ(blue.GetDrawCall(), panel.DrawCalls()[2]);
    EXPECT_EQ(frame.GetDrawCall(), nullptr) << "it draws nothing";

    // At depth 9 the picture comes last, so the three sprites are neighbours again and two draw
    // calls remain.
    picture.SetDepth(9);
    Step();
    EXPECT_EQ(blue.GetDrawCall(), red.GetDrawCall());
    EXPECT_EQ(picture.GetDrawCall(), panel.DrawCalls()[1]);

    panel.SetEnabled(false);
    Step();
    EXPECT_EQ(red.GetDrawCall(), nullptr) << "no panel draws it";
}

TEST_F(Panels, DrawCallsAskForTheShaderThatFitsTheClippingAbove) {
    // A material's shader name, the clipping panels above the widget, whether the innermost of
    // them uses a mask, and the names to try, in order of preference.
    struct Case {
        std::string_view given;
        int clippingPanels;
        bool innermostMasks;
        std::vector<std::string> expected;
    };
    // Any clipping ending and "Hidden/" prefix on the given name are dropped before the new names
    // are formed, and "GUI/Text Shader" counts as "Unlit/Text". The ending is the number of
    // clipping panels. With a mask innermost it is "(TextureClip)", followed by the number of
    // panels around that one, so two panels give "(TextureClip) 1".
    const std::vector<Case> cases = {
        {"Unlit/Transparent Colored", 0, false, {"Unlit/Transparent Colored"}},
        {"Unlit/Transparent Colored", 2, false, {"Hidden/Unlit/Transparent Colored 2", "Unlit/Transparent Colored 2"}},
        {"Unlit/Transparent Colored 1",
         1,
         false,
         {"Hidden/Unlit/Transparent Colored 1", "Unlit/Transparent Colored 1", "Unlit/Transparent Colored (SoftClip)"}},
        {"GUI/Text Shader", 1, false, {"Hidden/Unlit/Text 1", "Unlit/Text 1", "Unlit/Text (SoftClip)"}},
        {"Hidden/Unlit/Premultiplied Colored (TextureClip)",
         1,
         true,
         {"Hidden/Unlit/Premultiplied Colored (TextureClip)"}},
        {"Unlit/Transparent Colored (SoftClip)", 2, true, {"Hidden/Unlit/Transparent Colored (TextureClip) 1"}},
    };
    for (const Case& test : cases) {
        // A plain panel on top, then the clipping ones, each inside the one before.
        Panel* panel = &AddPanel();
        for (int level = 0; level < test.clippingPanels; ++level) {
            // Panels are added from the outside in, so the last level is the innermost one.
            const bool masks = test.innermostMasks && level == test.clippingPanels - 1;
            panel = &AddPanel(masks ? R"("clipping": "TextureMask")" : R"("clipping": "SoftClip")", &panel->Owner());
        }
        EXPECT_EQ(DrawCall::ShaderCandidates(test.given, *panel), test.expected) << test.given;
    }

    std::vector<std::string> asked;
    // Finding nothing makes the draw call go through its whole list, which records every name and
    // the order of asking.
    Toolkit::Current().shaderLookup = [&](std::string_view name) {
        asked.emplace_back(name);
        return nullptr;
    };
    Panel& clipping = AddPanel(R"("clipping": "SoftClip", "baseClipRegion": [0, 0, 100, 100])");
    AddSprite(clipping.Owner(), "red", {0, 0});
    Step();
    // The exact list also shows that one step asks for each name just once.
    EXPECT_THAT(asked, ElementsAre("Hidden/Unlit/Transparent Colored 1", "Unlit/Transparent Colored 1",
                                   "Unlit/Transparent Colored (SoftClip)"));
    EXPECT_EQ(clipping.DrawCalls().front()->DynamicMaterial()->GetShader()->Name(), "Unlit/Transparent Colored")
        << "when nothing is found, the engine's own";
}

} // namespace
} // namespace tarsk::test
