#include "client/content/pack/ZipReader.h"
#include "client/content/pack/ZipUtils.h"
#include "engine/base/Files.h"

#include <unistd.h>

using namespace tarsk;

namespace {

/// Nothing may appear beside the folder that was extracted into.
void ExpectAllInside(const std::filesystem::path& folder) {
    for (const auto& item : std::filesystem::directory_iterator(folder.parent_path())) {
        if (item.path().filename() != folder.filename()) std::abort();
    }
}

} // namespace

/// An archive as the content reads it: every entry listed and read in pieces, then the whole extracted into a folder
/// of its own, which nothing may leave.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView bytes(data, size);
    try {
        const ZipReader archive(bytes);
        for (std::int64_t index = 0; index < archive.Count(); ++index) {
            const ZipReader::Entry entry = archive.At(index);
            archive.Find(entry.name);
            if (entry.isFolder || entry.isSpecial) continue;
            try {
                std::int64_t read = 0;
                archive.Read(index, [&](ByteView piece) {
                    read += static_cast<std::int64_t>(piece.size());
                    return read < (std::int64_t{1} << 24);
                });
            } catch (const Error&) {
                // A damaged entry is refused alone.
            }
        }
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("zip-{}", getpid()) / "out";
    engine::RemoveTree(folder);
    engine::MakeFolders(folder);
    ZipUtils::UnzipFile(bytes, folder.string() + "/");
    ExpectAllInside(folder);
    engine::RemoveTree(folder);
    return 0;
}
