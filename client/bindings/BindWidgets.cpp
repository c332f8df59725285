/*
 * Hands the widget type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/ui/WidgetTypes.h"

namespace tarsk {

void BindWidgets() {
    Bind(WidgetTypes());
}

} // namespace tarsk
