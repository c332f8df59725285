#include "client/bindings/Bindings.h"

#include "engine/application/EngineTypes.h"

#include <utility>

namespace tarsk {

// Each has a source file of its own, so that they compile side by side.
void BindCore();
void BindContent();

void RegisterBindings() {
    static bool registered = false;
    if (std::exchange(registered, true)) return;
    engine::RegisterEngineTypes();
    BindCore();
    BindContent();
}

} // namespace tarsk
