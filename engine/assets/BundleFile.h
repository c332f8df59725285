#pragma once

#include "engine/base/Bytes.h"

#include <memory>

namespace tarsk::engine {

class MappedFile;

/// The content of a bundle file, checked. docs/formats.md gives the layout.
class BundleFile {
public:
    static constexpr std::string_view kSignature = "TARSKBND";

    struct Entry {
        /// Its extension decides the kind of asset.
        std::string name;
        ByteView content;
    };

    static Bytes Write(std::string_view bundleName, std::span<const Entry> entries);
    /// A bundle whose one asset is named after the last component of the bundle's name.
    static Bytes Write(std::string_view bundleName, ByteView content);

    /// Throws `Error` with the reason for bytes that are cut short or altered. Padding at the end is ignored.
    explicit BundleFile(Bytes bytes);
    /// From a mapped file, so that only the assets that are loaded take memory. Throws `Error` as above.
    explicit BundleFile(std::unique_ptr<const MappedFile> file);
    ~BundleFile();
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;

    /// The path by which other bundles refer to it.
    const std::string& Name() const { return name_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    /// The file that the entries lie in, for a bundle opened from one.
    const MappedFile* Mapping() const { return mapping_.get(); }

private:
    void Read();

    Bytes bytes_;
    std::unique_ptr<const MappedFile> mapping_;
    ByteView content_;
    std::string name_;
    std::vector<Entry> entries_;
};

} // namespace tarsk::engine
