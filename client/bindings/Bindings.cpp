#include "client/bindings/Bindings.h"

#include "engine/application/EngineTypes.h"

#include <utility>

namespace tarsk {

// Each has a source file of its own, so that they compile side by side.
void BindScene();
void BindRender();
void BindEngine();
void BindToolkit();
void BindCore();
void BindContent();
void BindDelivery();
void BindNet();
void BindAccount();
void BindScript();
void BindUi();
void BindPresentation();

void RegisterBindings() {
    static bool registered = false;
    if (std::exchange(registered, true)) return;
    engine::RegisterEngineTypes();
    BindScene();
    BindRender();
    BindEngine();
    BindToolkit();
    BindCore();
    BindContent();
    BindDelivery();
    BindNet();
    BindAccount();
    BindScript();
    BindUi();
    BindPresentation();
}

} // namespace tarsk
