#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Font.h"

namespace tarsk::canvas {

/// The root of a screen of canvas controls. Its widgets are drawn by a toolkit panel on the same object, seen by its
/// own camera; the canvas decides which of its controls a finger meets (see `EventSystem`) and lends its font to the
/// texts below it that name none. Canvases of a higher sorting order take fingers before those of a lower one.
class Canvas final : public engine::Component {
public:
    /// `worldCamera`, else the first camera on the canvas or below it; none when there is neither.
    engine::Camera* GetCamera() const;
    /// Where a screen point lies in the canvas's plane, in world units; none without a camera.
    std::optional<engine::Vector3> ScreenToWorld(engine::Vector2 screenPoint) const;

    int sortingOrder = 0;
    engine::Handle<engine::Camera> worldCamera;
    /// For every text below it that has no font of its own.
    engine::Handle<engine::Font> font;

    static void Describe(auto& type) {
        type.Class("Engine.Canvas", engine::Extends<engine::Component>);
        type.Field("sortingOrder", &Canvas::sortingOrder);
        type.Field("worldCamera", &Canvas::worldCamera);
        type.Field("font", &Canvas::font);
        type.Method("GetCamera", &Canvas::GetCamera);
    }

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace tarsk::canvas
