#pragma once

namespace tarsk {

/// Makes every class of the engine and the client known to templates and scripts. Start-up calls it before it loads
/// anything; repeating it is harmless.
void RegisterBindings();

} // namespace tarsk
