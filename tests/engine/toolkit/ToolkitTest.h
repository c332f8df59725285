#pragma once

#include "engine/render/Image.h"
#include "engine/toolkit/ToolkitTypes.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {

inline constexpr engine::Color kBackground{0, 0, 0, 1};
inline constexpr engine::Color kYellow{1, 1, 0, 1};

/// A 200 by 200 screen under a root that shows 200 design pixels, so a unit is a pixel and (0, 0) is the middle,
/// screen pixel (100, 100). The atlas holds four solid 16 by 16 squares and a framed one.
class ToolkitTest : public EngineTest {
protected:
    ToolkitTest() {
        options.width = 200;
        options.height = 200;
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::Image image(64, 32);
        const std::array<engine::Color, 4> colors{kRed, kGreen, kBlue, kYellow};
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 64; ++x) image.Set(x, y, colors[static_cast<std::size_t>(x / 16)]);
        }
        // A white square of 16 with a red frame 4 pixels wide, at (0, 16).
        for (int y = 16; y < 32; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool frame = x < 4 || x >= 12 || y < 20 || y >= 28;
                image.Set(x, y, frame ? kRed : engine::kWhite);
            }
        }
        static_cast<engine::Texture&>(
            AddAsset("ui.png", engine::AsText(image.EncodePng(engine::Image::Channels::Rgba))))
            .SetFilter(engine::Texture::Filter::Point);
        AddAsset("ui.atlas", R"({"texture": "ui.png", "sprites": {
            "red": {"rect": [0, 0, 16, 16]}, "green": {"rect": [16, 0, 16, 16]},
            "blue": {"rect": [32, 0, 16, 16]}, "yellow": {"rect": [48, 0, 16, 16]},
            "framed": {"rect": [0, 16, 16, 16], "border": [4, 4, 4, 4]}}})");
        root = &Make(R"({"name": "UI Root", "components": [{"type": "Root", "manualHeight": 200}],
            "children": [{"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 1,
                          "nearClipPlane": -10, "farClipPlane": 10, "backgroundColor": "#000000"}]}]})");
    }

    /// A panel below the root, or below `parent`.
    toolkit::Panel& AddPanel(std::string_view fields = "", engine::SceneObject* parent = nullptr) {
        return *Make(fmt::format(R"({{"name": "panel", "components": [{{"type": "Panel"{}{}}}]}})",
                                 fields.empty() ? "" : ", ", fields),
                     &(parent ? parent : root)->GetTransform())
                    .GetComponent<toolkit::Panel>();
    }

    toolkit::SpriteWidget& AddSprite(engine::SceneObject& parent, std::string_view name, engine::Vector2 position,
                                     std::string_view fields = "") {
        return *Make(
                    fmt::format(R"({{"position": [{}, {}], "components": [{{"type": "SpriteWidget", "atlas": "ui.atlas",
                                   "spriteName": "{}", "width": 40, "height": 40{}{}}}]}})",
                                position.x, position.y, name, fields.empty() ? "" : ", ", fields),
                    &parent.GetTransform())
                    .GetComponent<toolkit::SpriteWidget>();
    }

    /// A design point, which is a screen pixel offset from the middle.
    engine::Color At(float x, float y) { return Pixel(100 + static_cast<int>(x), 100 + static_cast<int>(y)); }

    engine::SceneObject* root = nullptr;
};

} // namespace tarsk::test
