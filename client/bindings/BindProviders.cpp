/*
 * Hands the provider type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/platform/ProviderTypes.h"

namespace tarsk {

void BindProviders() {
    Bind(ProviderTypes());
}

} // namespace tarsk
