/*
 * Sets up a headless application in its scratch folder and gives it a root object with a camera
 * below it. Step then advances one frame and blocks in glFinish, so a timer around it also covers
 * the drawing.
 */
#include "bench/ToolkitScreen.h"

#include "engine/render/Camera.h"
#include "engine/toolkit/Root.h"

#include <GLES3/gl3.h>

namespace tarsk::bench {

using namespace engine;

// The scratch folder is declared before the application in the class, so it exists when these
// paths are built and outlives the application.
ToolkitScreen::ToolkitScreen(int width, int height)
    : application_({.package = scratch_.Root() / "package",
                    .data = scratch_.Root() / "data",
                    .width = width,
                    .height = height,
                    .headless = true,
                    .fixedStep = true,
                    .printLog = false}) {
    root_ = &SceneObject::Create("UI Root");
    root_->AddComponent<toolkit::Root>();
    auto& camera = SceneObject::Create("Camera", &root_->GetTransform()).AddComponent<Camera>();
    camera.orthographicSize = 1;
    camera.nearClipPlane = -10;
    camera.farClipPlane = 10;
}

void ToolkitScreen::Step() {
    application_.Step();
    glFinish();
}

Image ToolkitScreen::Tile() {
    Image image(32, 32);
    for (int y = 0; y < 32; ++y) {
        // Squares of 8 pixels: (0, 0) sums to 0 and is blue, (8, 0) sums to 1 and is white.
        for (int x = 0; x < 32; ++x) image.Set(x, y, (x / 8 + y / 8) % 2 ? kWhite : Color{0.4f, 0.6f, 0.9f, 1});
    }
    return image;
}

} // namespace tarsk::bench
