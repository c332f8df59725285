/*
 * Hands the engine's render type list to `Bind`, for scripts.
 */
#include "client/bindings/Bind.h"
#include "engine/render/RenderTypes.h"

namespace tarsk {

void BindRender() {
    Bind(engine::RenderTypes());
}

} // namespace tarsk
