/*
 * Hands the engine's scene type list to `Bind`, for scripts.
 */
#include "client/bindings/Bind.h"
#include "engine/scene/SceneTypes.h"

namespace tarsk {

void BindScene() {
    Bind(engine::SceneTypes());
}

} // namespace tarsk
