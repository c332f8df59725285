#include "client/bindings/Bind.h"
#include "client/core/CoreTypes.h"
#include "client/core/ciphers/CipherTypes.h"
#include "client/core/native/NativeTypes.h"

namespace tarsk {

void BindCore() {
    Bind(CoreTypes());
    Bind(CipherTypes());
    Bind(NativeTypes());
}

} // namespace tarsk
