#include "engine/assets/Resources.h"

#include <malloc.h>

namespace tarsk::engine {

std::optional<Bundle::Prepared> Resources::Prepare(const Path& package) {
    const Path file = package / kFileName;
    if (!std::filesystem::exists(file)) return std::nullopt;
    std::optional<Bundle::Prepared> prepared = Bundle::Prepare(file);
    // What decoding allocated for itself is free now, most of it in the heap that this thread was given and that the
    // main thread does not draw from: given back to the system rather than held to the end.
    malloc_trim(0);
    return prepared;
}

Resources::Resources(std::optional<Bundle::Prepared> prepared) {
    if (prepared) bundle_ = &Bundle::Open(std::move(*prepared));
}

} // namespace tarsk::engine
