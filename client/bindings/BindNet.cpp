/*
 * Hands the network type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/net/NetTypes.h"

namespace tarsk {

void BindNet() {
    Bind(NetTypes());
}

} // namespace tarsk
