/*
 * Hands the toolkit type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "engine/toolkit/ToolkitTypes.h"

namespace tarsk {

void BindToolkit() {
    Bind(toolkit::ToolkitTypes());
}

} // namespace tarsk
