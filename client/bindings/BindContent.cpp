/*
 * Hands the content type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/content/ContentTypes.h"

namespace tarsk {

void BindContent() {
    Bind(ContentTypes());
}

} // namespace tarsk
