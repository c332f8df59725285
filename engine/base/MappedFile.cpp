#include "engine/base/MappedFile.h"

#include "engine/base/Error.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace tarsk::engine {
namespace {

[[noreturn]] void Fail(std::string_view action, std::string_view path) {
    throw Error("cannot {} {}: {}", action, path, std::generic_category().message(errno));
}

} // namespace

MappedFile::MappedFile(const Path& path) : path_(path.string()), file_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (file_ < 0) Fail("open", path_);
    try {
        Map();
    } catch (const Error&) {
        close(file_);
        throw;
    }
}

void MappedFile::Map() {
    struct stat status {};
    if (fstat(file_, &status) != 0) Fail("read", path_);
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        Fail("map", path_);
    }
    size_ = static_cast<std::size_t>(status.st_size);
    // An empty file cannot be mapped, and has nothing to map.
    if (size_ == 0) return;
    address_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file_, 0);
    if (address_ == MAP_FAILED) {
        address_ = nullptr;
        Fail("map", path_);
    }
}

MappedFile::~MappedFile() {
    if (address_) munmap(address_, size_);
    close(file_);
}

void MappedFile::Release(ByteView part) const {
    // Only whole pages inside the part can go; the mapping starts on a page, so offsets from it tell which.
    static const auto kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto* const base = static_cast<std::uint8_t*>(address_);
    const std::size_t from = OffsetOf(part);
    const std::size_t start = (from + kPage - 1) / kPage * kPage;
    const std::size_t end = (from + part.size()) / kPage * kPage;
    if (end > start) madvise(base + start, end - start, MADV_DONTNEED);
}

std::size_t MappedFile::OffsetOf(ByteView part) const {
    const ByteView all = Bytes();
    if (part.empty()) return 0;
    if (part.data() < all.data() || part.size() > static_cast<std::size_t>(all.data() + all.size() - part.data())) {
        throw Error("the part does not lie in {}", path_);
    }
    return static_cast<std::size_t>(part.data() - all.data());
}

void MappedFile::Read(std::size_t offset, std::span<std::uint8_t> into) const {
    if (offset > size_ || into.size() > size_ - offset) throw Error("cannot read past the end of {}", path_);
    while (!into.empty()) {
        const ssize_t read = pread(file_, into.data(), into.size(), static_cast<off_t>(offset));
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) {
            // Only a file cut short in place ends early, which the mapping does not allow for either.
            if (read == 0) errno = EIO;
            Fail("read", path_);
        }
        into = into.subspan(static_cast<std::size_t>(read));
        offset += static_cast<std::size_t>(read);
    }
}

} // namespace tarsk::engine
