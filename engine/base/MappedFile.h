#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"

namespace tarsk::engine {

/// A file's bytes mapped read-only into memory. A page is read when it is first touched, so the parts of a large file
/// that are never looked at cost neither time nor memory. The file is expected to be replaced whole, never cut short
/// in place, while it is mapped; it stays open, so that what replaces it is never read in its stead.
class MappedFile {
public:
    /// Throws `Error` with the path and the reason.
    explicit MappedFile(const Path& path);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    ByteView Bytes() const { return {static_cast<const std::uint8_t*>(address_), size_}; }

    /// Gives back the memory of a part that has been read and will not be needed soon; it reads again from the file
    /// when it is next touched.
    void Release(ByteView part) const;

    /// Copies a part of the bytes without touching the mapping. Touching one byte maps in as much of the file as the
    /// system caches together, which can be megabytes; a reader that looks at a little of a large part at a time, as
    /// a font's does, reads through this instead. Any thread. Throws `Error` for a part that is not inside the file.
    void Read(std::size_t offset, std::span<std::uint8_t> into) const;
    /// Where a view of `Bytes()` starts in the file.
    std::size_t OffsetOf(ByteView part) const;

private:
    void Map();

    std::string path_;
    int file_;
    void* address_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace tarsk::engine
