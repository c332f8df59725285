#pragma once

#include <string>

namespace tarsk::engine {

/// Loads a shared library of the program's own that is only needed for some of what it does, looked for beside the
/// program first and then wherever the program's search path says. Modules stay loaded for the rest of the process,
/// since the libraries that they pull in do not unload cleanly. Any thread. Throws `Error` with the loader's reason.
void* LoadModule(const std::string& file);

/// The named entry point of a loaded module. Throws `Error` when it has none.
void* ModuleEntry(void* module, const char* name);

} // namespace tarsk::engine
