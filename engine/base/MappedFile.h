#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"

namespace tarsk::engine {

/// A file's bytes mapped read-only into memory. A page is read when it is first touched, so the parts of a large file
/// that are never looked at cost neither time nor memory. The file is expected to be replaced whole, never cut short
/// in place, while it is mapped.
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

private:
    void* address_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace tarsk::engine
