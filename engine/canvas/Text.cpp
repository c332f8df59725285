/*
 * Looks up the canvas's font once, on waking, unless the text already has one.
 */
#include "engine/canvas/Text.h"

#include "engine/canvas/Canvas.h"

namespace tarsk::canvas {

void Text::Awake() {
    if (GetFont()) return;
    if (const Canvas* canvas = Owner().GetComponentInParent<Canvas>(); canvas && canvas->font) {
        SetFont(canvas->font.Get());
    }
}

} // namespace tarsk::canvas
