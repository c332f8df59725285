/*
 * Hands the platform type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/platform/PlatformTypes.h"

namespace tarsk {

void BindPlatform() {
    Bind(PlatformTypes());
}

} // namespace tarsk
