#include "client/bindings/Bind.h"
#include "client/core/CoreTypes.h"
#include "client/core/ciphers/CipherTypes.h"

namespace tarsk {

void BindCore() {
    Bind(CoreTypes());
    Bind(CipherTypes());
}

} // namespace tarsk
