/*
 * Hands the canvas, device and account screen type lists to `Bind`, in that order.
 */
#include "client/account/screens/ScreensTypes.h"
#include "client/bindings/Bind.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/device/DeviceTypes.h"

namespace tarsk {

void BindScreens() {
    Bind(canvas::CanvasTypes());
    Bind(engine::DeviceTypes());
    Bind(ScreensTypes());
}

} // namespace tarsk
