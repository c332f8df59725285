#include "engine/assets/Resources.h"

namespace tarsk::engine {

Resources::Resources(const Path& package) {
    if (const Path file = package / kFileName; std::filesystem::exists(file)) bundle_ = &Bundle::Open(file);
}

} // namespace tarsk::engine
