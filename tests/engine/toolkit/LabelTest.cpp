/*
 * Draws labels and measures the lit pixels of the screen, together with the sizes the labels
 * report. AddLabel builds a label from JSON on the fixture's panel, a step draws it, and InkIn
 * then counts the white pixels of an area and finds their bounds. The measurements cover several
 * scripts, a font read from a bundle, wrapping, alignment, overflow and invalid text. The font
 * comes from a system path, so it must be installed where the tests run.
 */
#include "engine/render/Graphics.h"
#include "tests/engine/toolkit/ToolkitTest.h"

#include <nlohmann/json.hpp>

namespace tarsk::test {
namespace {

using namespace engine;
using namespace toolkit;

/// What of a rectangle of the screen is lit: white text on black.
struct Ink {
    int pixels = 0;
    // Starting from the opposite extremes lets the first lit pixel set all four bounds. With no
    // pixels they stay that way and must not be subtracted, as the difference would overflow an
    // int.
    int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
};

class Labels : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        AddAsset("font.ttc", AsText(ReadFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")));
        panel = &AddPanel();
    }

    Label& AddLabel(std::string_view text, std::string_view fields = "", Vector2 position = {0, 0}) {
        // Doubled braces are literal ones to fmt. Dumping the text as JSON quotes and escapes it,
        // but throws on invalid UTF-8, so such text has to go in through SetText. The comma is
        // added only before extra fields, since a trailing one would not parse.
        return *Make(fmt::format(R"({{"position": [{}, {}], "components": [{{"type": "Label", "font": "font.ttc",
                                    "text": {}, "width": 160, "height": 60{}{}}}]}})",
                                 position.x, position.y, nlohmann::json(std::string(text)).dump(),
                                 fields.empty() ? "" : ", ", fields),
                     &panel->GetTransform())
                    .GetComponent<Label>();
    }

    /// In design points, which are screen pixels from the middle.
    Ink InkIn(Rect area) {
        // Shows the last frame drawn, so a change to a label needs a step before it is measured.
        const Image screen = Graphics::Current().Screen().Read();
        Ink ink;
        // The area's x and y are its lower left corner. The far edges are left out, so areas that
        // touch share no pixels.
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Max().y); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Max().x); ++x) {
                if (screen.At(100 + x, 100 + y).g < 0.5f) continue;
                ++ink.pixels;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
            }
        }
        return ink;
    }

    Panel* panel = nullptr;
};

TEST_F(Labels, LatinKoreanAndChineseAllDrawInOneDrawCall) {
    AddLabel("Tarsk", "", {0, 60});
    AddLabel("타르스크", "", {0, 0});
    AddLabel("网络异常", "", {0, -60});
    Step();
    EXPECT_GT(InkIn({-80, 40, 160, 40}).pixels, 100);
    EXPECT_GT(InkIn({-80, -20, 160, 40}).pixels, 100);
    EXPECT_GT(InkIn({-80, -80, 160, 40}).pixels, 100);
    EXPECT_EQ(panel->DrawCalls().size(), 1u) << "one font at one size shares its glyphs' texture";
}

TEST_F(Labels, AFontInABundleFileDrawsAsTheSameFontInMemory) {
    // Such a font is read through its file, a piece at a time, rather than through its mapping.
    const std::string font = ReadTextFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    Bundle& bundle =
        Bundle::Open(folder.Write("mapped.bundle", AsText(BundleFile::Write("files/mapped.ttc", AsBytes(font)))));
    const std::string text = "Tarsk 타르스크 网络";
    AddLabel(text, "", {0, 40});
    // The label is made with the font in memory and switched before the first step, so it is drawn
    // with the bundle's font from the start.
    AddLabel(text, "", {0, -40}).SetFont(bundle.LoadAs<Font>("mapped.ttc"));
    Step();
    const Ink inMemory = InkIn({-80, 10, 160, 60});
    const Ink mapped = InkIn({-80, -70, 160, 60});
    EXPECT_GT(inMemory.pixels, 200);
    EXPECT_EQ(mapped.pixels, inMemory.pixels);
    EXPECT_EQ(mapped.right - mapped.left, inMemory.right - inMemory.left);
    EXPECT_EQ(mapped.top - mapped.bottom, inMemory.top - inMemory.bottom);
}

TEST_F(Labels, LongTextWrapsAtSpacesAndBetweenIdeographs) {
    Label& latin = AddLabel("the quick brown fox jumps over the lazy dog", R"("overflowMethod": "ResizeHeight")");
    Step();
    EXPECT_LE(latin.PrintedSize().x, 160);
    EXPECT_GT(latin.Height(), 50) << "more than one line";
    // The printed height of the whole Latin text, all its lines together. The Chinese text below
    // has to reach at least half of it.
    const float oneLine = latin.PrintedSize().y;

    // Eighteen ideographs at font size 20 need about 360 across, more than twice the width of 160,
    // and there is no space to break at.
    latin.SetText("网络异常请稍后再试网络异常请稍后再试");
    Step();
    EXPECT_LE(latin.PrintedSize().x, 160);
    EXPECT_GE(latin.PrintedSize().y, oneLine / 2) << "ideographs break without spaces";

    latin.SetText("a\nb");
    Step();
    const Ink lines = InkIn({-80, -40, 160, 80});
    // One line of letters at size 20 cannot span this much.
    EXPECT_GT(lines.top - lines.bottom, 25) << "a line break starts a new line";
}

TEST_F(Labels, AlignmentPlacesEachLineInTheWidth) {
    AddLabel("left", R"("alignment": "Left")", {0, 50});
    AddLabel("right", R"("alignment": "Right")", {0, -50});
    Step();
    const Ink left = InkIn({-80, 30, 160, 40});
    const Ink right = InkIn({-80, -70, 160, 40});
    // The label spans -80 to 80. The few pixels of tolerance leave room for the blank margin that
    // glyphs carry at their sides.
    EXPECT_LE(left.left, -78);
    EXPECT_LT(left.right, 0);
    EXPECT_GE(right.right, 76);
    EXPECT_GT(right.left, 0);
}

TEST_F(Labels, TextThatDoesNotFitShrinksIsCutOffOrGrowsTheWidget) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    // The three labels lie on top of each other, which does no harm because only their reported
    // sizes are compared. With no overflow method given, the text shrinks below size 20 to fit.
    Label& shrunk = AddLabel(text);
    Label& clamped = AddLabel(text, R"("overflowMethod": "ClampContent")");
    Label& free = AddLabel("wide", R"("overflowMethod": "ResizeFreely")");
    Step();
    EXPECT_LT(shrunk.PrintedFontSize(), 20);
    EXPECT_LE(shrunk.PrintedSize().y, 60);
    EXPECT_EQ(clamped.PrintedFontSize(), 20);
    EXPECT_LE(clamped.PrintedSize().y, 60);
    EXPECT_LT(free.Width(), 60) << "as wide as its text";
    EXPECT_NEAR(free.Width(), free.PrintedSize().x, 1);
}

TEST_F(Labels, InvalidTextDrawsAsTheReplacementCharacter) {
    Label& label = AddLabel("");
    // Neither byte can occur in valid UTF-8, and each counts as one fault, so the result must look
    // like two replacement characters.
    label.SetText("\xff\xfe");
    Step();
    // Measured before the text changes, and required to exceed 20 below, so that two blank screens
    // cannot pass as equal.
    const int broken = InkIn({-80, -30, 160, 60}).pixels;
    label.SetText("\uFFFD\uFFFD");
    Step();
    EXPECT_GT(broken, 20);
    EXPECT_EQ(InkIn({-80, -30, 160, 60}).pixels, broken);
}

} // namespace
} // namespace tarsk::test
