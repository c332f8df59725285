/*
 * Packs named blocks of bytes into one file and reads them back. `Write` finishes the body first,
 * because the header holds its checksum, then puts signature, version, checksum and body in the
 * order in which `Read` takes them. Both constructors set `content_` and then call `Read`, which
 * parses names and entries only after the checksum matches. An entry's content is a view, so it
 * must not outlive the bytes it lies in.
 */
#include "engine/assets/BundleFile.h"

#include "engine/base/Binary.h"
#include "engine/base/Files.h"
#include "engine/base/MappedFile.h"

#include <zlib.h>

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace tarsk::engine {
namespace {

constexpr std::uint32_t kVersion = 1;

std::uint32_t Checksum(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

/// A mapped bundle is checked a window at a time and each window given back, so that opening a large one never holds
/// all of it in memory: most of its assets are not loaded yet, and some never are.
uLong Checksum(ByteView bytes, const MappedFile& mapping) {
    // One MiB: a range of 2.5 MiB is taken as windows of 1, 1 and 0.5 MiB.
    constexpr std::size_t kWindow = std::size_t{1} << 20;
    // With a null buffer zlib gives the value that a running checksum starts from.
    uLong checksum = crc32_z(0, nullptr, 0);
    for (std::size_t offset = 0; offset < bytes.size(); offset += kWindow) {
        const ByteView window = bytes.subspan(offset, std::min(kWindow, bytes.size() - offset));
        checksum = crc32_z(checksum, window.data(), window.size());
        mapping.Release(window);
    }
    return checksum;
}

/// A large one is checked in parts side by side: the built-in resources are opened before the first frame, and their
/// check would otherwise be much of its wait.
std::uint32_t ParallelChecksum(ByteView bytes, const MappedFile& mapping) {
    constexpr std::size_t kSmallestPart = std::size_t{4} << 20;
    // 10 MiB make two parts, and less than 8 MiB stay one, checked on this thread alone. The
    // thread count may be reported as 0, which would put the upper bound below the lower.
    const std::size_t parts =
        std::clamp<std::size_t>(bytes.size() / kSmallestPart, 1, std::max(1U, std::thread::hardware_concurrency()));
    const std::size_t partSize = bytes.size() / parts;
    std::vector<std::future<uLong>> others;
    for (std::size_t part = 1; part < parts; ++part) {
        // The last part also takes the remainder of the division, so no byte at the end is missed.
        const ByteView range = bytes.subspan(part * partSize, part + 1 == parts ? std::dynamic_extent : partSize);
        others.push_back(std::async(std::launch::async, [range, &mapping] { return Checksum(range, mapping); }));
    }
    uLong checksum = Checksum(bytes.first(partSize), mapping);
    for (std::size_t part = 1; part < parts; ++part) {
        const auto length = static_cast<z_off64_t>(part + 1 == parts ? bytes.size() - part * partSize : partSize);
        // Combining needs the exact length of the right-hand part and works only in file order, so
        // the result equals one checksum over the whole.
        checksum = crc32_combine64(checksum, others[part - 1].get(), length);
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

// `content_` is declared after `bytes_` and `mapping_`, so it views storage already in its final
// place.
BundleFile::BundleFile(Bytes bytes) : bytes_(std::move(bytes)), content_(bytes_) {
    Read();
}

BundleFile::BundleFile(std::unique_ptr<const MappedFile> file)
    : mapping_(std::move(file)), content_(mapping_->Bytes()) {
    Read();
}

// Defined here because the header only declares `MappedFile`, which must be complete to be
// deleted.
BundleFile::~BundleFile() = default;

void BundleFile::Read() {
    if (!AsText(content_).starts_with(kSignature)) throw Error("it is not a bundle");
    BinaryReader file(content_.subspan(kSignature.size()));
    if (const auto version = file.Read<std::uint32_t>(); version != kVersion) {
        throw Error("its version {} is not supported", version);
    }
    const auto checksum = file.Read<std::uint32_t>();
    BinaryReader body(file.ReadBlock());
    // `Rest` leaves the reader where it is, so the name is still the next thing read.
    if ((mapping_ ? ParallelChecksum(body.Rest(), *mapping_) : Checksum(body.Rest())) != checksum) {
        throw Error("its checksum does not match");
    }

    name_ = body.ReadText();
    for (auto count = body.Read<std::uint32_t>(); count > 0; --count) {
        std::string name = body.ReadText();
        entries_.push_back({std::move(name), body.ReadBlock()});
    }
}

} // namespace tarsk::engine
