/*
 * Checks the loaders that read a game's resources by path, where a file in the persistent folder
 * takes the place of the built-in one. The fixture packs a small game with known contents and
 * starts on it, and tests then drop replacements beside it with Replace. Contents and image sizes
 * differ between the two sources, so a result shows where it came from. Sound names, loose files
 * and the splitting of paths are checked as well.
 */
#include "client/content/FileManager.h"

#include "apps/tarsk-pack/Packer.h"
#include "client/content/BundleUtils.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "tests/support/engine/EngineTest.h"

#include <fstream>

namespace tarsk::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};

/// A mono 16-bit WAV of `frames` silent samples at 8 kHz, written out field by field.
std::string SilentWav(std::uint32_t frames) {
    std::string wav;
    // Writes the lowest byte first, as WAV requires: 8000 is 0x1F40 and in four bytes becomes 40
    // 1F 00 00.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    wav += "RIFF";
    // The size counts what follows this field: 36 bytes of headers and two bytes per sample. For
    // 800 frames that is 36 + 1600 = 1636.
    put(36 + frames * 2, 4);
    wav += "WAVEfmt ";
    // In order: a format block of 16 bytes, PCM, one channel, 8000 samples a second, 16000 bytes a
    // second, 2 bytes a frame, 16 bits a sample. The byte rate is 8000 * 2, so changing the rate
    // means changing both.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(frames * 2, 4);
    wav.append(frames * 2, '\0');
    return wav;
}

/// A package with built-in resources, and replacement files under the persistent folder.
class Loaders : public EngineTest {
protected:
    void SetUp() override {
        folder.Write("game/resources/Tex/icons/sword.png", SolidPng(2, 2, kRed));
        folder.Write("game/resources/Tex/icons/shield.png", SolidPng(3, 3, kRed));
        folder.Write("game/resources/Moc/hero.moc", "built-in hero");
        folder.Write("game/resources/Moc/villain.moc", "built-in villain");
        folder.Write("game/resources/Mtn/walk.mtn", "built-in walk");
        folder.Write("game/resources/sounds/click.wav", SilentWav(800));
        folder.Write("game/resources/notes.txt", "a note");
        pack::Packer({.games = {folder / "game"}, .out = folder / "out"}).Pack();
        // Has to be set before Start, which opens the package.
        options.package = folder / "out" / "package";
        Start();
    }

    void Replace(const std::string& relative, std::string_view content) {
        const engine::Path file = engine::Path(BundleUtils::PersistentDataPath()) / "asset/iOS/Res" / relative;
        // An output stream creates no folders, so without this the file would silently not be
        // written.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    static std::string Text(const std::optional<Bytes>& bytes) { return bytes ? engine::ToText(*bytes) : "(none)"; }
};

TEST_F(Loaders, AReplacementInThePersistentFolderWinsOverTheBuiltInResource) {
    // Replacements have folder names of their own and end in ".dat": "Moc/hero.moc" is looked up
    // as "Mocs/hero.dat", "Mtn/walk.mtn" as "Motions/walk.dat" and "Tex/icons/sword" as
    // "Textures/icons/sword.dat".
    Replace("Mocs/hero.dat", "replaced hero");
    Replace("Motions/walk.dat", "replaced walk");
    Replace("Textures/icons/sword.dat", SolidPng(4, 1, kRed));

    EXPECT_EQ(Text(FileManager::LoadMoc("Moc/hero.moc")), "replaced hero");
    EXPECT_EQ(Text(FileManager::LoadMoc("Moc/villain.moc")), "built-in villain");
    EXPECT_EQ(Text(FileManager::LoadMoc("Moc/nobody.moc")), "(none)");
    EXPECT_EQ(Text(FileManager::LoadMtn("Mtn/walk.mtn")), "replaced walk");
    EXPECT_EQ(FileManager::LoadString("Moc/hero.moc"), "replaced hero");

    const Handle<engine::Texture> sword = FileManager::LoadTexture("Tex/icons/sword");
    ASSERT_TRUE(sword);
    // 4 by 1 is the replacement's size; the built-in sword is 2 by 2.
    EXPECT_EQ(sword->Size(), Vector2(4, 1));
    const Handle<engine::Texture> shield = FileManager::LoadTexture("Tex/icons/shield");
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->Size(), Vector2(3, 3));
    EXPECT_FALSE(FileManager::LoadTexture("Tex/icons/bow"));

    ASSERT_TRUE(FileManager::LoadTextAsset("notes.txt"));
    EXPECT_EQ(FileManager::LoadTextAsset("notes.txt")->Text(), "a note");
    EXPECT_FALSE(FileManager::LoadTextAsset("nothing.txt"));
}

TEST_F(Loaders, AFolderThatClimbsOutOfTheReplacementsFindsNone) {
    // Where "../secret" would reach from "Textures".
    Replace("secret.dat", SolidPng(1, 1, kRed));
    // Makes the folder "Textures" exist, so that a path climbing out of it could resolve on disk.
    // Without it the lookup might fail for that reason alone.
    Replace("Textures/icons/sword.dat", SolidPng(1, 1, kRed));
    EXPECT_FALSE(FileManager::LoadTexture("../secret"));
}

TEST_F(Loaders, ASoundIsFoundByItsNameWithOrWithoutMp3) {
    const Handle<engine::AudioClip> clip = FileManager::LoadAssetsSound("sounds/click.mp3");
    ASSERT_TRUE(clip);
    // 800 samples at 8000 a second last 0.1 seconds. The resource is a WAV although the name asked
    // for ends in ".mp3".
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    EXPECT_TRUE(FileManager::LoadAssetsSound("sounds/click"));
    // Only the ending with its dot is dropped, not the bare letters.
    EXPECT_FALSE(FileManager::LoadAssetsSound("sounds/clickmp3"));
}

TEST_F(Loaders, AFileIsReadWholeAndAMissingOneIsAnError) {
    folder.Write("loose.png", SolidPng(5, 2, kRed));
    EXPECT_EQ(FileManager::LoadTextureWithFile((folder / "loose.png").string())->Size(), Vector2(5, 2));
    EXPECT_THROW(FileManager::LoadBytes((folder / "missing").string()), Error);
    folder.Write("bad.png", "no image");
    // A file that is there but holds no image throws, whereas LoadTexture answers an unknown
    // resource with an empty handle.
    EXPECT_THROW(FileManager::LoadTextureWithFile((folder / "bad.png").string()), Error);
}

TEST(FileNames, TheNameAndTheFolderOfAPath) {
    struct Case {
        std::string path, name, folder;
    };
    // The folder keeps its closing slash. A path that ends in a slash has an empty name and its
    // parent as folder, and one without any slash is returned whole as its own folder.
    for (const Case& c : std::vector<Case>{{"a/b/c.txt", "c.txt", "a/b/"},
                                           {"a/b/", "", "a/"},
                                           {"c.txt", "c.txt", "c.txt"},
                                           {"/c", "c", "/"},
                                           {"", "", ""}}) {
        EXPECT_EQ(FileManager::getFilename(c.path), c.name) << c.path;
        EXPECT_EQ(FileManager::getDirName(c.path), c.folder) << c.path;
    }
}

} // namespace
} // namespace tarsk::test
