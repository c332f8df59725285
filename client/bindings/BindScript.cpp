/*
 * Hands the script type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/script/ScriptTypes.h"

namespace tarsk {

void BindScript() {
    Bind(ScriptTypes());
}

} // namespace tarsk
