/*
 * Checks that what the packer writes can be read back by the client's managers: templates, fonts,
 * texts, shaders and enciphered files. A test first writes a game's source files, then packs them
 * and starts the engine on the result, and then loads through ResManager, which works on top of
 * the bundle manager. Two tests pack the base game instead of one of their own. Some tests replace
 * packed files on disk afterwards to see how altered ones are treated.
 */
#include "apps/tarsk-pack/Packer.h"
#include "client/content/EncipheredBundle.h"
#include "client/content/LocalizationManager.h"
#include "client/content/ResManager.h"
#include "client/core/ioo.h"
#include "engine/base/Settings.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/BasicSprite.h"
#include "engine/toolkit/Tweener.h"
#include "tests/client/content/ContentTest.h"

#include <nlohmann/json.hpp>

namespace tarsk::test {
namespace {

using namespace engine;

/// Content that the packer made from a game of the test's making.
class PackedContent : public ContentTest {
protected:
    // Does not call the base's SetUp, which would start the engine before there is a package. The
    // key settings go into the game's sources, from which the packer makes the package.
    void SetUp() override {
        RegisterBindings();
        Game("settings.json", kKeySettings);
    }

    void Game(const std::string& path, std::string_view content) { folder.Write(Path("game") / path, content); }

    // Files written with Game after this call do not get into the package, so a test writes all
    // its sources first. The bundle manager is set up before ResManager, whose loads go through
    // it.
    void PackAndStart() {
        pack::Packer({.games = {folder / "game"}, .out = folder / "out"}).Pack();
        options.package = folder / "out/package";
        Start();
        manager = &Boot().AddComponent<BundleManager>();
        manager->Init();
        resources = &Boot().AddComponent<ResManager>();
        resources->InitShaders();
    }

    ResManager* resources = nullptr;
};

TEST_F(PackedContent, TheBaseGameSetsUpItsContentWithoutAnError) {
    // PackAndStart is not used, since it would pack the test's own game folder and not the base
    // game.
    pack::Packer({.games = {SourceFolder() / "games/base"}, .out = folder / "out"}).Pack();
    options.package = folder / "out/package";
    Start();
    Boot().AddComponent<BundleManager>().Init();
    Boot().AddComponent<LocalizationManager>().praseLocalizeFile();
    Boot().AddComponent<ResManager>().InitShaders();
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(PackedContent, TheGlobalFontIsLoadedOnceFromItsTemplate) {
    pack::Packer({.games = {SourceFolder() / "games/base"}, .out = folder / "out"}).Pack();
    options.package = folder / "out/package";
    Start();
    Boot().AddComponent<BundleManager>().Init();
    auto& facade = Boot().AddComponent<ResManager>();

    // The first call loads the font and the second must return the same pointer without taking
    // another reference. Had it taken one, the single UnloadFont below would leave the bundle
    // loaded.
    engine::Font* font = ioo::globalFont();
    ASSERT_NE(font, nullptr);
    EXPECT_THAT(font->FamilyName(), StartsWith("Noto Sans CJK"));
    EXPECT_EQ(ioo::globalFont(), font);
    // One load, so one release lets it go.
    facade.UnloadFont("droidfont");
    EXPECT_FALSE(facade.IsAssetBundleLoaded("common/Fonts/droidfont.prefab"));

    // A font that cannot be loaded gives null and a logged error, not an exception.
    EXPECT_EQ(facade.LoadFont("missing"), nullptr);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("common/fonts/missing.prefab")));
    EXPECT_EQ(facade.LoadFont("../UI/ui"), nullptr) << "not a template";
    TakeErrors();
}

TEST_F(PackedContent, ATemplateLoadsWithTheBundlesItRefersTo) {
    Game("content/i6/ui/panel.prefab",
         R"({"name": "panel", "components": [{"type": "SpriteRenderer", "sprite": "i6/ui/icon.sprite"}]})");
    Game("content/i6/ui/icon.sprite", R"({"texture": "i6/ui/icon.png"})");
    Game("content/i6/ui/icon.png", SolidPng(2, 2, kBlue));
    PackAndStart();

    Handle<Template> panel;
    // Only the panel is asked for. The sprite it names and the texture that the sprite names have
    // to come along as dependencies. ResManager takes the path without its leading "i6/", while
    // the bundle manager wants it whole.
    resources->LoadAssetAsync("ui/panel.prefab", [&](Asset* asset) { panel = dynamic_cast<Template*>(asset); });
    Step(3);
    ASSERT_TRUE(panel);
    auto* renderer = panel->Instantiate().GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->texture->Width(), 2);
    EXPECT_TRUE(manager->isLoadedAsset("i6/ui/icon.png"));

    // One release empties the whole chain, as the panel held the sprite and the sprite held the
    // texture.
    resources->UnLoadAsset("ui/panel.prefab");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(PackedContent, EveryComponentThatIsBoundGoesInATemplateAndIsMadeFromIt) {
    // Only the abstract bases stay out, and the transform that every object has.
    static_assert(std::is_abstract_v<Collider> && std::is_abstract_v<Renderer> &&
                  std::is_abstract_v<toolkit::BasicSprite> && std::is_abstract_v<toolkit::Tweener>);
    // Four of the six names are the bases asserted to be abstract above, so making one of them
    // concrete stops the build until this set is looked at again. The other two are Component
    // itself and the transform.
    const std::set<std::string_view> outside{"Engine.Component", "Engine.Transform",    "Engine.Collider",
                                             "Engine.Renderer",  "Toolkit.BasicSprite", "Toolkit.Tweener"};
    nlohmann::json children = nlohmann::json::array();
    std::vector<const TypeInfo*> components;
    for (const TypeInfo* type : TypeInfo::All()) {
        if (!type->IsA(TypeOf<Component>()) || outside.contains(type->name)) continue;
        // A bound component without this function could not be added to an object from a template.
        EXPECT_NE(type->addTo, nullptr) << type->name;
        components.push_back(type);
        // Each type gets a child of its own that bears the type's name, by which it is found again
        // below. For MsgBox that is {"name": "MsgBox", "components": [{"type": "MsgBox"}]}; the
        // extra braces keep the components an array of one.
        children.push_back({{"name", type->name}, {"components", {{{"type", type->name}}}}});
    }
    Game("content/i6/ui/everything.prefab", nlohmann::json{{"name", "everything"}, {"children", children}}.dump());
    PackAndStart();

    Handle<Template> everything;
    resources->LoadAssetAsync("ui/everything.prefab",
                              [&](Asset* asset) { everything = dynamic_cast<Template*>(asset); });
    Step(3);
    ASSERT_TRUE(everything);
    SceneObject& made = everything->Instantiate();
    // Frames run with all the components in place before they are looked up.
    Step(2);
    // An empty list would pass this loop unnoticed, which the two checks for known types after it
    // rule out.
    for (const TypeInfo* type : components) {
        Transform* child = made.GetTransform().Find(type->name);
        ASSERT_NE(child, nullptr) << type->name;
        EXPECT_NE(child->Owner().FindComponent(*type), nullptr) << type->name;
    }
    // The program's own classes among them, and the engine's.
    EXPECT_TRUE(std::ranges::any_of(components, [](const TypeInfo* type) { return type->name == "MsgBox"; }));
    EXPECT_TRUE(std::ranges::any_of(components, [](const TypeInfo* type) { return type->name == "Engine.Camera"; }));
    // Alone, a few say what they miss around them (a camera, a panel, a game's shader): theirs to say.
    TakeErrors();
}

TEST_F(PackedContent, TheTextTableAndShaderListOfTheGameAreRead) {
    // The second value contains a comma: the key ends at the first one and the rest of the line is
    // the text. The lines end in a carriage return and a line feed, and neither may end up in the
    // value.
    Game("content/language.txt", "title,Tarsk\r\nhello,Hello, you\r\n");
    Game("content/common/Shaders/tint.shader", "#shader \"Test/Tint\"\n#fragment\nvoid main() { o_color = _Color; }\n");
    PackAndStart();
    auto& table = Boot().AddComponent<LocalizationManager>();
    table.praseLocalizeFile();
    EXPECT_EQ(table.getValueByKey("hello"), "Hello, you");

    resources->LoadAllShaders("common/Shaders/tint.shader");
    // The shader is found by the name in its "#shader" line, not by the path of its file.
    EXPECT_NE(resources->LoadShader("Test/Tint"), nullptr);
}

TEST_F(PackedContent, EncipheredScriptsAndCardsLoadAsTheGameWroteThem) {
    Game("content/Lua/sys/Start.lua", "print('start')");
    Game("content/i6/card_h/hero.txt", "a hero");
    Game("content/Lua/card_h/deck.lua", "return {}");
    PackAndStart();
    // The packer lowers the case of paths and adds ".bytes" to scripts, so "Lua/sys/Start.lua"
    // lies at "lua/sys/start.lua.bytes".
    for (const char* file : {"lua/sys/start.lua.bytes", "i6/card_h/hero.txt", "lua/card_h/deck.lua.bytes"}) {
        const Bytes packed = ReadFile(ContentFolder() / file);
        // An ordinary bundle begins with the signature. An enciphered one must not show it and
        // carries a marker instead, by which the loader can tell the two apart.
        EXPECT_FALSE(AsText(packed).starts_with(BundleFile::kSignature)) << file;
        EXPECT_TRUE(EncipheredBundle::HasMarker(packed)) << file;
    }

    // Callers keep the spelling of the sources and leave out the folder and the endings.
    EXPECT_EQ(resources->LoadLua("sys/Start"), "print('start')");
    EXPECT_EQ(resources->LoadLua("card_h/deck"), "return {}");
    EXPECT_EQ(resources->LoadText("card_h/hero.txt"), "a hero");
    std::string async;
    resources->LoadAssetAsync("card_h/hero.txt", [&](Asset* asset) { async = TextOf(asset); });
    Step(3);
    EXPECT_EQ(async, "a hero");
    // LoadText and LoadAssetAsync each took a reference on the card, hence two releases. The
    // scripts need none: the count reaches 0 without one, so LoadLua keeps nothing loaded.
    resources->UnLoadAsset("card_h/hero.txt");
    resources->UnLoadAsset("card_h/hero.txt");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(PackedContent, AnEncipheredFileIsCheckedAgainstItsName) {
    Game("content/Lua/sys/Init.lua", "print('init')");
    Game("content/i6/card_h/plain.txt", "plain");
    PackAndStart();
    // Taken from the settings of the running client, so this needs PackAndStart first. Split and
    // Join below have to use the same mask as the packer.
    const EncipheredBundle::Keys keys = EncipheredBundle::Keys::FromSettings(Settings::Current());
    const Path script = ContentFolder() / "lua/sys/init.lua.bytes";
    const Bytes packed = ReadFile(script);
    const std::optional<EncipheredBundle::Parts> parts = EncipheredBundle::Split(packed, keys.nameMask);
    ASSERT_TRUE(parts);
    // The name in the trailer is the file's own, in lower case and without its folders.
    EXPECT_EQ(parts->name, "init.lua.bytes");

    // A card without the marker is an ordinary bundle.
    ReplaceFile(ContentFolder() / "i6/card_h/plain.txt", BundleFile::Write("i6/card_h/plain.txt", AsBytes("plain")));
    EXPECT_EQ(resources->LoadText("card_h/plain.txt"), "plain");

    // The name matches only when case is ignored.
    ReplaceFile(script, EncipheredBundle::Join(parts->payload, "Init.lua.bytes", keys.nameMask));
    // The payload is untouched, so the name's capital letter alone causes the refusal. It shows as
    // an empty result and two logged errors.
    EXPECT_EQ(resources->LoadLua("sys/Init"), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("LoadAssetBundle encrypt incorrect! lua/sys/init.lua.bytes"),
                                          HasSubstr("Loading Asset Bundle Error: ")));

    // Too short for the name that its length byte announces: the load ends, and a later one may succeed.
    Bytes cut{200};
    cut.insert(cut.end(), EncipheredBundle::kMarker.begin(), EncipheredBundle::kMarker.end());
    ReplaceFile(script, cut);
    std::vector<std::string> got;
    // Here the script is asked for by its full path, which LoadLua otherwise builds from
    // "sys/Init". The callback must still be called, with no asset, or a caller would wait for
    // good.
    resources->LoadAssetAsync("Lua/sys/Init.lua.bytes", [&](Asset* asset) { got.push_back(TextOf(asset)); });
    Step(3);
    EXPECT_THAT(got, ElementsAre("(none)"));
    EXPECT_FALSE(manager->isLoading("lua/sys/init.lua.bytes"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("too short for its trailer")));
    // The failed request is given back too, so that the load below begins afresh.
    resources->UnLoadAsset("Lua/sys/Init.lua.bytes");

    // The same payload under the right name loads again, which shows that the earlier refusals
    // left nothing behind that blocks the path.
    ReplaceFile(script, EncipheredBundle::Join(parts->payload, "init.lua.bytes", keys.nameMask));
    EXPECT_EQ(resources->LoadLua("sys/Init"), "print('init')");
}

} // namespace
} // namespace tarsk::test
