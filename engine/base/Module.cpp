#include "engine/base/Module.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"

#include <dlfcn.h>

namespace tarsk::engine {
namespace {

Path ProgramFolder() {
    std::error_code failure;
    const Path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? Path(".") : program.parent_path();
}

} // namespace

void* LoadModule(const std::string& file) {
    void* module = dlopen((ProgramFolder() / file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) throw Error("{}", dlerror());
    return module;
}

void* ModuleEntry(void* module, const char* name) {
    void* entry = dlsym(module, name);
    if (!entry) throw Error("it has no entry point {}", name);
    return entry;
}

} // namespace tarsk::engine
