/*
 * Turns a frame count into alpha and scale, so the pulse's speed follows the frame rate.
 */
#include "client/ui/map/MapTargetController.h"

#include "engine/scene/Template.h"
#include "engine/toolkit/Widget.h"

namespace tarsk {

void MapTargetController::Start() {
    t = Owner().GetComponent<toolkit::Widget>();
}

void MapTargetController::Update() {
    if (++f > 200) {
        f = 0;
        return;
    }
    const float frame = static_cast<float>(f);
    // Frames 50 and 150 both give 0.5; frame 100 gives 1.
    if (t) t->SetAlpha(f > 100 ? (200 - frame) * 0.01f : frame * 0.01f);
    GetTransform().SetLocalScale(Vector3(frame * 0.007f));
}

} // namespace tarsk
