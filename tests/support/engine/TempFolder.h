#pragma once

#include "engine/base/Files.h"

#include <sys/types.h>

namespace tarsk::test {

/// A new folder that is removed with all that is in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const engine::Path& Root() const { return root_; }
    engine::Path operator/(const engine::Path& relative) const { return root_ / relative; }
    /// Makes the file's folder too, and gives its path.
    engine::Path Write(const engine::Path& relative, std::string_view content) const;

private:
    engine::Path root_;
};

/// Changes whenever the file is replaced, as saving a file does; 0 for none.
ino_t FileIdentity(const engine::Path& file);

/// The checkout, and the folder of the programs that were built from it.
engine::Path SourceFolder();
engine::Path ProgramFolder();

} // namespace tarsk::test
