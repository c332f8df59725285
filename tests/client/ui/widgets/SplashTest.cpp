/*
 * Boots the packed base game and follows its splash from the logo through the health notice to its
 * removal. The package is built once for each suite and every test boots from it. The panel is
 * looked up anew on each call, since it exists only while the splash is on show. A second suite
 * boots with other screen sizes and measures how far the background stretches.
 */
#include "client/ui/common/StartPanel.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/TextureWidget.h"
#include "tests/client/ui/ScreenTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The base game alone, booted from its first scene, whose splash shows the logo and the health notice for half a
/// second each.
class Splash : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        // Packing happens once here and not before each test. The derived suite inherits this pair
        // of functions, so it fills the shared folder again after the first suite has emptied it.
        packed_.emplace();
        Pack({}, packed_->Root());
    }
    static void TearDownTestSuite() { packed_.reset(); }

    static SceneObject* Panel() { return Scene::Current().Find("StartPanel"); }
    // The panel must exist, as its pointer is followed unchecked; hence the tests call this only
    // while the splash shows.
    static toolkit::TextureWidget& Background() { return *Panel()->GetComponent<toolkit::TextureWidget>(); }

    static inline std::optional<TempFolder> packed_;
};

TEST_F(Splash, TheClientShowsTheLogoThenTheHealthNoticeAndThenTellsTheScriptsThatItIsOver) {
    Boot(packed_->Root() / "package");
    ASSERT_NE(Panel(), nullptr);
    Texture* logo = Background().MainTexture();
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(ioo::gameManager()->LogoShowEnd());
    EXPECT_THAT(PixelAt(0, 40), Looks({14 / 255.f, 22 / 255.f, 38 / 255.f, 1}, 0.3f)) << "the emblem's disc";

    // The switch is seen by the texture pointer changing. A background that merely lost its
    // texture would also end this wait, so the next line rules out null.
    ASSERT_TRUE(StepUntil([&] { return Background().MainTexture() != logo; }));
    EXPECT_NE(Background().MainTexture(), nullptr) << "the health notice of the base game";
    EXPECT_FALSE(ioo::gameManager()->LogoShowEnd());
    EXPECT_THAT(PixelAt(0, -390), Looks({250 / 255.f, 252 / 255.f, 250 / 255.f, 1}, 0.05f))
        << "the notice's card, below its text";

    ASSERT_TRUE(StepUntil([&] { return ioo::gameManager()->LogoShowEnd(); }));
    Step(2);
    EXPECT_EQ(Panel(), nullptr) << "the base game's scripts take it away";
}

/// On a screen of another shape than the design's, the background grows along the longer side.
class SplashShape : public Splash, public WithParamInterface<std::tuple<int, int, int, int>> {};

TEST_P(SplashShape, TheBackgroundCoversTheScreen) {
    const auto [width, height, backgroundWidth, backgroundHeight] = GetParam();
    Boot(packed_->Root() / "package", width, height);
    EXPECT_EQ(Background().Width(), backgroundWidth);
    EXPECT_EQ(Background().Height(), backgroundHeight);
}

INSTANTIATE_TEST_SUITE_P(Phones, SplashShape,
                         testing::Values(std::tuple{750, 1334, 750, 1334}, std::tuple{1080, 2160, 750, 1501},
                                         std::tuple{1536, 2048, 1000, 1334}));

} // namespace
} // namespace tarsk::test
