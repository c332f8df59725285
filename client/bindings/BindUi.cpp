/*
 * Hands the UI type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/ui/UITypes.h"

namespace tarsk {

void BindUi() {
    Bind(UITypes());
}

} // namespace tarsk
