#pragma once

#include "client/core/Engine.h"

#include <functional>
#include <istream>
#include <optional>

struct zip;

namespace tarsk {

/// Reads a zip archive through libzip, entry by entry and in pieces, so that no entry is held whole. Any thread;
/// one thread at a time per reader.
class ZipReader {
public:
    struct Entry {
        std::string name;
        std::int64_t size = 0;
        std::int64_t compressedSize = 0;
        bool isFolder = false;
        /// A symbolic link, or anything else that is no plain file or folder.
        bool isSpecial = false;
    };

    /// Throws `Error` for a file that is no consistent archive. The password, when there is one, opens every entry.
    explicit ZipReader(const std::string& path, const std::optional<std::string>& password = std::nullopt);
    /// Over bytes in memory, which must outlive the reader.
    explicit ZipReader(ByteView bytes, const std::optional<std::string>& password = std::nullopt);
    /// Over a seekable stream, which must outlive the reader; it is read where it stands, from its start.
    explicit ZipReader(std::istream& stream, const std::optional<std::string>& password = std::nullopt);
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    std::int64_t Count() const;
    Entry At(std::int64_t index) const;
    /// The index of the entry of that name; none without one.
    std::optional<std::int64_t> Find(const std::string& name) const;
    /// Hands the entry's data on in pieces; `sink` answers false to stop. Throws `Error` for data that is
    /// damaged, fails its check or needs another password.
    void Read(std::int64_t index, const std::function<bool(ByteView piece)>& sink) const;
    Bytes ReadAll(std::int64_t index) const;

private:
    zip* archive_ = nullptr;
};

} // namespace tarsk
