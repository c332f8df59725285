/*
 * Hands the account type list to `Bind`, for scripts to import.
 */
#include "client/account/AccountTypes.h"
#include "client/bindings/Bind.h"

namespace tarsk {

void BindAccount() {
    Bind(AccountTypes());
}

} // namespace tarsk
