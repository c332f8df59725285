#pragma once

namespace tarsk::engine {

/// Makes every engine class and kind of asset known. Repeating it is harmless.
void RegisterEngineTypes();

} // namespace tarsk::engine
