#pragma once

#include "engine/base/Service.h"

#include <vector>

namespace tarsk::canvas {

class Canvas;
class EventSystem;
class Selectable;

/// What the canvas controls of an application know of each other: the enabled canvases, event systems and
/// selectables, each in the order in which it was enabled.
struct CanvasRegistry : engine::Shared<CanvasRegistry> {
    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    std::vector<Selectable*> selectables;
};

} // namespace tarsk::canvas
