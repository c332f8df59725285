#include "engine/assets/BundleFile.h"

#include "engine/base/Binary.h"
#include "engine/base/Files.h"

#include <zlib.h>

namespace tarsk::engine {
namespace {

constexpr std::uint32_t kVersion = 1;

std::uint32_t Checksum(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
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

BundleFile::BundleFile(Bytes bytes) : bytes_(std::move(bytes)) {
    if (!AsText(bytes_).starts_with(kSignature)) throw Error("it is not a bundle");
    BinaryReader file(ByteView(bytes_).subspan(kSignature.size()));
    if (const auto version = file.Read<std::uint32_t>(); version != kVersion) {
        throw Error("its version {} is not supported", version);
    }
    const auto checksum = file.Read<std::uint32_t>();
    BinaryReader body(file.ReadBlock());
    if (Checksum(body.Rest()) != checksum) throw Error("its checksum does not match");

    name_ = body.ReadText();
    for (auto count = body.Read<std::uint32_t>(); count > 0; --count) {
        std::string name = body.ReadText();
        entries_.push_back({std::move(name), body.ReadBlock()});
    }
}

} // namespace tarsk::engine
