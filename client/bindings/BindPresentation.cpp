/*
 * Hands the presentation type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/presentation/PresentationTypes.h"

namespace tarsk {

void BindPresentation() {
    Bind(PresentationTypes());
}

} // namespace tarsk
