/*
 * Lets code click the button under the checks a tap passes.
 */
#include "engine/canvas/PushButton.h"

namespace tarsk::canvas {

void PushButton::Click() {
    if (IsInteractable() && IsActiveAndEnabled()) onClick();
}

} // namespace tarsk::canvas
