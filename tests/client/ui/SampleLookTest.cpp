#include "client/account/service/OrvelHTTP.h"
#include "tests/client/ui/ScreenTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The sample's screens as they look on phones of three shapes: the design's own, a tall one that fits the design's
/// width, and a tablet that fits its height. The colours are those of the sample's templates.
class SampleLook : public ScreenTest, public WithParamInterface<std::pair<int, int>> {
protected:
    static void SetUpTestSuite() {
        packed_.emplace();
        Pack({SourceFolder() / "games/sample"}, packed_->Root());
    }
    static void TearDownTestSuite() { packed_.reset(); }
    void SetUp() override {
        Boot(packed_->Root() / "package", GetParam().first, GetParam().second);
        ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("MainUIPanel"); }));
        // The account screens' busy indicator covers the game while their first request runs.
        ASSERT_TRUE(StepUntil([] { return OrvelHTTP::Task() == 0; }));
        Step(3);
    }

    /// Whether any pixel of the design rectangle is near the colour.
    bool Shows(Rect area, Color color, float tolerance = 0.06f) {
        for (float y = area.y; y < area.y + area.height; y += 2) {
            for (float x = area.x; x < area.x + area.width; x += 2) {
                const Color seen = PixelAt(x, y);
                if (std::abs(seen.r - color.r) + std::abs(seen.g - color.g) + std::abs(seen.b - color.b) < tolerance) {
                    return true;
                }
            }
        }
        return false;
    }

    /// "#rrggbb", as the templates write colours.
    static Color Hex(std::string_view text) {
        const auto channel = [&](std::size_t at) {
            return std::stoi(std::string(text.substr(at, 2)), nullptr, 16) / 255.f;
        };
        return {channel(1), channel(3), channel(5), 1};
    }
    static inline std::optional<TempFolder> packed_;
};

TEST_P(SampleLook, TheHomeScreenFillsTheScreenWithItsCardButtonsAndText) {
    const auto [width, height] = GetParam();
    const bool taller = height * 750 > width * 1334;
    EXPECT_EQ(ui->UIRoot()->fitWidth, taller) << "a screen taller than the design shows its whole width";
    EXPECT_EQ(ui->UIRoot()->fitHeight, !taller);
    EXPECT_THAT(PixelAt(200, 130), Looks(Hex("#e0894a"))) << "daily reward";
    EXPECT_THAT(PixelAt(-200, -292), Looks(Hex("#3fa7a0"))) << "settings";
    EXPECT_THAT(PixelAt(200, -292), Looks(Hex("#2f3b57"))) << "tips";
    EXPECT_THAT(PixelAt(-200, 20), Looks(Hex("#2a3553"))) << "the stage";
    EXPECT_THAT(PixelAt(-290, 340), Looks(Hex("#1f2a44"))) << "the card";
    EXPECT_TRUE(Shows({-110, 555, 220, 60}, Hex("#f2c879"))) << "the title's letters";
    // Small letters drawn larger than their design size blur, and only come close to their colour.
    EXPECT_TRUE(Shows({-200, 374, 400, 24}, Hex("#7f8aa6"), 0.2f)) << "the Korean and Chinese line";
    // The screen's edges show the home screen's own background, wherever the design ends on this screen.
    const float top = static_cast<float>(ActiveHeight()) / 2 - 2;
    const float side = static_cast<float>(options.width) * ActiveHeight() / options.height / 2 - 2;
    for (const Vector2 edge : {Vector2(0, top), Vector2(0, -top), Vector2(side, 0), Vector2(-side, -300)}) {
        const Color seen = PixelAt(edge.x, edge.y);
        EXPECT_THAT(seen, Not(Looks(Hex("#0e1626")))) << "the boot camera's colour at " << edge.x << ", " << edge.y;
        EXPECT_LT(seen.r + seen.g + seen.b, 0.6f);
    }
}

TEST_P(SampleLook, APopupDimsTheScreenBeneathIt) {
    const Color card = PixelAt(-290, 340);
    TapAt(0, 130);
    ASSERT_TRUE(StepUntil([&] { return ui->HasLayer("RewardPanel"); }));
    StepSeconds(0.5);
    EXPECT_THAT(PixelAt(150, -276), Looks(Hex("#e0894a"))) << "claim";
    EXPECT_THAT(PixelAt(246, 40), Looks(Hex("#fde3c8"))) << "today's reward";
    EXPECT_THAT(PixelAt(0, 200), Looks(Hex("#f7f3ea"))) << "the window";
    const Color dimmed = PixelAt(0, 500);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, card.r + card.g + card.b);
}

INSTANTIATE_TEST_SUITE_P(Phones, SampleLook,
                         testing::Values(std::pair(750, 1334), std::pair(1080, 2340), std::pair(1536, 2048)),
                         [](const auto& phone) { return fmt::format("{}x{}", phone.param.first, phone.param.second); });

} // namespace
} // namespace tarsk::test
