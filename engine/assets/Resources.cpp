#include "engine/assets/Resources.h"

namespace tarsk::engine {

std::optional<Bundle::Prepared> Resources::Prepare(const Path& package) {
    const Path file = package / kFileName;
    if (!std::filesystem::exists(file)) return std::nullopt;
    return Bundle::Prepare(file);
}

Resources::Resources(std::optional<Bundle::Prepared> prepared) {
    if (prepared) bundle_ = &Bundle::Open(std::move(*prepared));
}

} // namespace tarsk::engine
