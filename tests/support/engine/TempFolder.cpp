/*
 * Creates and removes scratch folders for tests, and locates the checkout and its built programs
 * relative to the running executable.
 */
#include "tests/support/engine/TempFolder.h"

#include "engine/base/Error.h"

#include <sys/stat.h>

#include <fstream>

namespace tarsk::test {

using engine::Path;

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tarsk-test-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw engine::Error("cannot make {}", pattern);
    root_ = std::filesystem::canonical(pattern);
}

ino_t FileIdentity(const Path& file) {
    struct stat status {};
    return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TempFolder::~TempFolder() {
    // An exception leaving a destructor would end the program, so removal errors are dropped here.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

Path TempFolder::Write(const Path& relative, std::string_view content) const {
    Path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Found from the running program, build/<preset>/tests/<name>, so that no path is compiled in.

Path ProgramFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
}

Path SourceFolder() {
    // From /src/build/debug/bin the three steps up give /src/build/debug, /src/build and /src.
    return ProgramFolder().parent_path().parent_path().parent_path();
}

} // namespace tarsk::test
