#include "engine/assets/BundleFile.h"

#include "engine/base/Binary.h"
#include "engine/base/Files.h"
#include "engine/base/MappedFile.h"

#include <zlib.h>

#include <algorithm>

namespace tarsk::engine {
namespace {

constexpr std::uint32_t kVersion = 1;

std::uint32_t Checksum(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

/// A mapped bundle is checked a window at a time and each window given back, so that opening a large one never holds
/// all of it in memory: most of its assets are not loaded yet, and some never are.
std::uint32_t Checksum(ByteView bytes, const MappedFile& mapping) {
    constexpr std::size_t kWindow = std::size_t{1} << 20;
    uLong checksum = 0;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kWindow) {
        const ByteView window = bytes.subspan(offset, std::min(kWindow, bytes.size() - offset));
        checksum = crc32_z(checksum, window.data(), window.size());
        mapping.Release(window);
    }
    return static_cast<std::uint32_t>(checksum);
}

} // namespace

Bytes BundleFile::Write(std::string_view bundleName, std::span<const Entry> entries) {
    BinaryWriter bodyWriter;
    bodyWriter.WriteText(bundleName);
    bodyWriter.Write(static_cast<std::uint32_t>(entries.size()));
    for (const Entry& entry : entries) {
        bodyWriter.WriteText(entry.name);
        bodyWriter.WriteBlock(entry.content);
    }
    const Bytes body = bodyWriter.Finish();

    BinaryWriter file;
    file.Append(AsBytes(kSignature));
    file.Write(kVersion);
    file.Write(Checksum(body));
    file.WriteBlock(body);
    return file.Finish();
}

Bytes BundleFile::Write(std::string_view bundleName, ByteView content) {
    const Entry entry{std::string(LastComponent(bundleName)), content};
    return Write(bundleName, std::span(&entry, 1));
}

BundleFile::BundleFile(Bytes bytes) : bytes_(std::move(bytes)), content_(bytes_) {
    Read();
}

BundleFile::BundleFile(std::unique_ptr<const MappedFile> file)
    : mapping_(std::move(file)), content_(mapping_->Bytes()) {
    Read();
}

BundleFile::~BundleFile() = default;

void BundleFile::Read() {
    if (!AsText(content_).starts_with(kSignature)) throw Error("it is not a bundle");
    BinaryReader file(content_.subspan(kSignature.size()));
    if (const auto version = file.Read<std::uint32_t>(); version != kVersion) {
        throw Error("its version {} is not supported", version);
    }
    const auto checksum = file.Read<std::uint32_t>();
    BinaryReader body(file.ReadBlock());
    if ((mapping_ ? Checksum(body.Rest(), *mapping_) : Checksum(body.Rest())) != checksum) {
        throw Error("its checksum does not match");
    }

    name_ = body.ReadText();
    for (auto count = body.Read<std::uint32_t>(); count > 0; --count) {
        std::string name = body.ReadText();
        entries_.push_back({std::move(name), body.ReadBlock()});
    }
}

} // namespace tarsk::engine
