#pragma once

#include "engine/base/Files.h"

namespace tarsk::pack {

/// The fonts of the machine that packs: a game names a font by its family in its settings, and the packer takes the
/// file from the system, so that no game folder has to hold one.
class SystemFonts {
public:
    /// The file of the family's regular face. Throws `Error` when the system has no font of that family, rather
    /// than pack whatever it would put in its place.
    static engine::Path Find(const std::string& family);
};

} // namespace tarsk::pack
