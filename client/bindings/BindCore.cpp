#include "client/bindings/Bind.h"
#include "client/core/CoreTypes.h"

namespace tarsk {

void BindCore() {
    Bind(CoreTypes());
}

} // namespace tarsk
