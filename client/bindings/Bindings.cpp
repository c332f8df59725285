/*
 * Runs the engine's own registration and then each folder's binding function, engine folders
 * before those of the client.
 */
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
void BindPlatform();
void BindProviders();
void BindScript();
void BindUi();
void BindWidgets();
void BindPresentation();
void BindEffects();
void BindScreens();

void RegisterBindings() {
    static bool registered = false;
    // The flag is set before the work starts, so a call made during registration returns at once,
    // and a registration that throws is not tried again.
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
    BindPlatform();
    BindProviders();
    BindScript();
    BindUi();
    BindWidgets();
    BindPresentation();
    BindEffects();
    BindScreens();
}

} // namespace tarsk
