/*
 * Hands the effect type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/presentation/EffectTypes.h"

namespace tarsk {

void BindEffects() {
    Bind(EffectTypes());
}

} // namespace tarsk
