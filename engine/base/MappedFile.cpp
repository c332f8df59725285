#include "engine/base/MappedFile.h"

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace tarsk::engine {
namespace {

[[noreturn]] void Fail(std::string_view action, const Path& path) {
    throw Error("cannot {} {}: {}", action, path.string(), std::generic_category().message(errno));
}

} // namespace

MappedFile::MappedFile(const Path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) Fail("open", path);
    const ScopeExit closeFile([&] { close(file); });
    struct stat status {};
    if (fstat(file, &status) != 0) Fail("read", path);
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        Fail("map", path);
    }
    size_ = static_cast<std::size_t>(status.st_size);
    // An empty file cannot be mapped, and has nothing to map.
    if (size_ == 0) return;
    address_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file, 0);
    if (address_ == MAP_FAILED) {
        address_ = nullptr;
        Fail("map", path);
    }
}

MappedFile::~MappedFile() {
    if (address_) munmap(address_, size_);
}

void MappedFile::Release(ByteView part) const {
    // Only whole pages inside the part can go; the mapping starts on a page, so offsets from it tell which.
    static const auto kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto* const base = static_cast<std::uint8_t*>(address_);
    const auto from = static_cast<std::size_t>(part.data() - base);
    const std::size_t start = (from + kPage - 1) / kPage * kPage;
    const std::size_t end = (from + part.size()) / kPage * kPage;
    if (end > start) madvise(base + start, end - start, MADV_DONTNEED);
}

} // namespace tarsk::engine
