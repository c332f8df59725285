#pragma once

#include "bench/Scratch.h"
#include "engine/application/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::bench {

/// A headless application on a fixed step, in a scratch folder of its own, with a toolkit root and its camera: what
/// the benchmarks of screens build on.
class ToolkitScreen {
public:
    /// The window's size in pixels; the root lays out in the client's design size all the same.
    ToolkitScreen(int width, int height);

    engine::SceneObject& Root() { return *root_; }
    /// One frame, waited for until the driver has drawn it.
    void Step();

    /// A checkered tile of 32 by 32 pixels for the screens' sprites.
    static engine::Image Tile();

private:
    Scratch scratch_;
    engine::Application application_;
    engine::SceneObject* root_ = nullptr;
};

} // namespace tarsk::bench
