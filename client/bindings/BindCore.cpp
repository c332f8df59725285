/*
 * Hands four type lists to `Bind`: core, ciphers, native and diagnostics. The manager headers are
 * included although nothing here names them, because binding needs the complete classes behind the
 * locator's return types; a forward declaration would not be enough for scripts to use them.
 */
#include "client/bindings/Bind.h"
#include "client/presentation/MusicManager.h"
#include "client/presentation/VideoManager.h"
#include "client/presentation/map/RoleController.h"
#include "client/presentation/map/Scene.h"
#include "client/presentation/map/SceneManager.h"
// The locator hands out the managers, which scripts must see whole.
#include "client/content/BundleManager.h"
#include "client/content/ResManager.h"
#include "client/core/CoreTypes.h"
#include "client/core/ciphers/CipherTypes.h"
#include "client/core/diagnostics/DiagnosticsTypes.h"
#include "client/core/native/NativeTypes.h"
#include "client/net/NetworkManager.h"
#include "client/platform/SDKManager.h"
#include "client/ui/MsgBox.h"
#include "client/ui/UIManager.h"
#include "engine/toolkit/ToolkitTypes.h"

namespace tarsk {

void BindCore() {
    Bind(CoreTypes());
    Bind(CipherTypes());
    Bind(NativeTypes());
    Bind(DiagnosticsTypes());
}

} // namespace tarsk
