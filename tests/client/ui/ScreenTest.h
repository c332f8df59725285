#pragma once

#include "apps/tarsk-pack/Packer.h"
#include "client/bindings/Bindings.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"
#include "engine/toolkit/Root.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {

/// The real client in this process: the base game with more games packed over it, booted from its first scene
/// through the whole boot chain. Packing takes a while, so each test suite packs once.
class ScreenTest : public EngineTest {
protected:
    /// Games beside the base game, by folder; a suite names its own.
    static void Pack(const std::vector<engine::Path>& games, const engine::Path& out) {
        std::vector<engine::Path> all{SourceFolder() / "games/base"};
        all.insert(all.end(), games.begin(), games.end());
        pack::Packer({.games = all, .out = out}).Pack();
    }

    void Boot(const engine::Path& package, int width = 750, int height = 1334) {
        RegisterBindings();
        options.package = package;
        options.width = width;
        options.height = height;
        Start();
        application->LoadFirstScene();
        ASSERT_TRUE(StepUntil([] { return ioo::gameManager() && ioo::gameManager()->LuaIndex() > 0; }));
        Step();
        ui = ioo::uiManager();
        ASSERT_NE(ui, nullptr);
    }

    LuaScriptMgr& Scripts() const { return *ioo::gameManager()->LuaMgr(); }
    std::string Lua(const std::string& expression) {
        const auto results = Scripts().DoString("return tostring(" + expression + ")");
        return results && !results->empty() && results->front().As<std::string>() ? *results->front().As<std::string>()
                                                                                  : "(none)";
    }

    /// A design point of a screen that shows the design height, where (0, 0) is the middle.
    engine::Vector2 Design(float x, float y) const {
        const float scale = static_cast<float>(options.height) / static_cast<float>(ActiveHeight());
        return {static_cast<float>(options.width) / 2 + x * scale, static_cast<float>(options.height) / 2 + y * scale};
    }
    int ActiveHeight() const { return ui->UIRoot()->ActiveHeight(); }
    void TapAt(float x, float y) { Tap(Design(x, y)); }
    engine::Color PixelAt(float x, float y) {
        const engine::Vector2 point = Design(x, y);
        return Pixel(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    /// The names of the layers on the stack, from the root up.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (int i = 0; i < ui->LayerCount(); ++i) names.push_back(ui->GetLayer(i)->Name());
        return names;
    }

    UIManager* ui = nullptr;
};

} // namespace tarsk::test
