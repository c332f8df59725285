#include "apps/tarsk-pack/Packer.h"
#include "client/content/LocalizationManager.h"
#include "client/content/ResManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "tests/client/content/ContentTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// Content that the packer made from a game of the test's making.
class PackedContent : public ContentTest {
protected:
    void SetUp() override {
        RegisterBindings();
        Game("settings.json", kKeySettings);
    }

    void Game(const std::string& path, std::string_view content) { folder.Write(Path("game") / path, content); }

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

TEST_F(PackedContent, ATemplateLoadsWithTheBundlesItRefersTo) {
    Game("content/i6/ui/panel.prefab",
         R"({"name": "panel", "components": [{"type": "SpriteRenderer", "sprite": "i6/ui/icon.sprite"}]})");
    Game("content/i6/ui/icon.sprite", R"({"texture": "i6/ui/icon.png"})");
    Game("content/i6/ui/icon.png", SolidPng(2, 2, kBlue));
    PackAndStart();

    Handle<Template> panel;
    resources->LoadAssetAsync("ui/panel.prefab", [&](Asset* asset) { panel = dynamic_cast<Template*>(asset); });
    Step(3);
    ASSERT_TRUE(panel);
    auto* renderer = panel->Instantiate().GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->texture->Width(), 2);
    EXPECT_TRUE(manager->isLoadedAsset("i6/ui/icon.png"));

    resources->UnLoadAsset("ui/panel.prefab");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(PackedContent, TheTextTableAndShaderListOfTheGameAreRead) {
    Game("content/language.txt", "title,Tarsk\r\nhello,Hello, you\r\n");
    Game("content/common/Shaders/tint.shader", "#shader \"Test/Tint\"\n#fragment\nvoid main() { o_color = _Color; }\n");
    PackAndStart();
    auto& table = Boot().AddComponent<LocalizationManager>();
    table.praseLocalizeFile();
    EXPECT_EQ(table.getValueByKey("hello"), "Hello, you");

    resources->LoadAllShaders("common/Shaders/tint.shader");
    EXPECT_NE(resources->LoadShader("Test/Tint"), nullptr);
}

} // namespace
} // namespace tarsk::test
