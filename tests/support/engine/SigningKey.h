#pragma once

#include "engine/base/Files.h"

namespace tarsk::test {

/// Writes a fresh Ed25519 key in PEM to `path`, as `tarsk-pack --sign` takes it, and gives the path.
engine::Path MakeSigningKey(const engine::Path& path);

} // namespace tarsk::test
