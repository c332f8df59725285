/*
 * Hands the delivery type list to `Bind`, for scripts to import.
 */
#include "client/bindings/Bind.h"
#include "client/content/DeliveryTypes.h"

namespace tarsk {

void BindDelivery() {
    Bind(DeliveryTypes());
}

} // namespace tarsk
