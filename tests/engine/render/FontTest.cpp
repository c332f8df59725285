/*
 * Loads a real font collection and some broken files through resource bundles, and checks what a
 * font reports and how long it lives. Bundles are written by the tests themselves, opened from
 * memory or from a file in the test's folder, and then asked for a font by name. The installed
 * system font must be there for these tests to run.
 */
#include "engine/render/Font.h"

#include "engine/base/Files.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The one font that has Latin, Korean and Chinese, from the system's font package.
const Path kCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class Fonts : public EngineTest {
protected:
    // Packs names with their contents and opens the bundle straight from the written bytes,
    // without a file. The contents are not looked at here, so damaged fonts can be packed too.
    // Binding by reference makes each entry take its bytes from the caller's string, not from a
    // copy that ends with the loop step.
    Bundle& Pack(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<BundleFile::Entry> entries;
        entries.reserve(files.size());
        for (const auto& [name, content] : files) entries.push_back({name, AsBytes(content)});
        return Bundle::Open(BundleFile::Write("common/fonts", entries), "fonts.bundle");
    }
};

TEST_F(Fonts, ACollectionLoadsFromABundleWithItsFirstFamilyAndItsFaceCount) {
    const std::string content = ReadTextFile(kCollection);
    // The same file under each name that fonts go by.
    Bundle& bundle = Pack({{"droidfont.ttc", content}, {"droidfont.otf", content}, {"droidfont.ttf", content}});
    // The bytes are a collection under every name, so the extension cannot be what decides how
    // they are read.
    for (const std::string name : {"droidfont.ttc", "droidfont.otf", "droidfont.ttf"}) {
        auto* font = bundle.LoadAs<Font>(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_EQ(font->FamilyName(), "Noto Sans CJK JP");
        EXPECT_EQ(font->FaceCount(), 10);
        EXPECT_EQ(AsText(font->FileBytes().bytes), content) << "kept for the text renderer";
    }
}

TEST_F(Fonts, AFontFromABundleFileOutlivesTheBundleAndTheFile) {
    const std::string content = ReadTextFile(kCollection);
    const std::vector<BundleFile::Entry> entries{{"ui.ttc", AsBytes(content)}};
    const Path file = folder.Write("fonts.bundle", AsText(BundleFile::Write("common/fonts", entries)));
    Bundle& bundle = Bundle::Open(file);
    // Held, as a label holds its font.
    const Handle<Font> font = bundle.LoadAs<Font>("ui");
    ASSERT_TRUE(font);
    // Unloading with false closes the bundle but leaves the loaded font alive.
    bundle.Unload(false);
    std::filesystem::remove(file);
    // Destruction takes effect at the end of a frame, so the handle is checked again after one.
    Step();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->FaceCount(), 10);
    EXPECT_EQ(AsText(font->FileBytes().bytes), content);
}

TEST_F(Fonts, BrokenBytesFailNamingTheFontAndTheReason) {
    const std::string content = ReadTextFile(kCollection);
    // The first two fail on their opening bytes. The others get past that check and fail when the
    // first face is read: one is cut off after 200 bytes, the other has nothing after its first
    // four. The explicit length is needed there, because a plain literal would end at its leading
    // zero.
    Bundle& bundle = Pack({{"noise.ttf", "not a font"},
                           {"image.otf", SolidPng(2, 2, kRed)},
                           {"cut.ttc", content.substr(0, 200)},
                           {"empty.ttf", std::string("\0\1\0\0", 4)}});
    for (const auto& [name, reason] :
         std::map<std::string, std::string>{{"noise.ttf", "not a TrueType or OpenType font"},
                                            {"image.otf", "not a TrueType or OpenType font"},
                                            {"cut.ttc", "face 0 of the font is damaged"},
                                            {"empty.ttf", "face 0 of the font is damaged"}}) {
        EXPECT_THAT([&] { bundle.Load(name); }, ThrowsMessage<Error>(AllOf(HasSubstr(name), HasSubstr(reason))));
    }
}

} // namespace
} // namespace tarsk::test
