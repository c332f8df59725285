/*
 * Wraps POSIX and `std::filesystem` calls so that most failures surface as `Error` with the path
 * and the system's reason. New content is written to a neighbouring file, flushed and renamed over
 * the old one, while `FileAppender` keeps a file open for growing output. Steps that change the
 * disk mostly announce themselves through `Before`, where a function set by `SetFileFault` can
 * throw in place of the step. Plain reads and listings do not.
 */
#include "engine/base/Files.h"

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace tarsk::engine {
namespace {

struct FaultHook {
    std::mutex lock;
    FileFault fault;
};

FaultHook& Hook() {
    static FaultHook hook;
    return hook;
}

void Before(FileStep step, const Path& path) {
    FileFault fault;
    {
        FaultHook& hook = Hook();
        const std::scoped_lock guard(hook.lock);
        // Copied under the lock and called outside it, so the function may itself use these
        // operations or `SetFileFault` without a deadlock.
        fault = hook.fault;
    }
    if (fault) fault(step, path);
}

[[noreturn]] void Fail(std::string_view action, const Path& path) {
    // The reason is whatever errno holds at this point, so a failed call should lead here
    // directly.
    throw Error("cannot {} {}: {}", action, path.string(), std::generic_category().message(errno));
}

void WriteAndFlush(const Path& path, ByteView content, FileAccess access) {
    Before(FileStep::Create, path);
    // `O_EXCL` refuses a file that already exists. The mode applies only to a file being created,
    // so this also ensures that `OwnerOnly` takes effect.
    const int file =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (file < 0) Fail("create", path);
    const ScopeExit closeFile([&] { close(file); });
    Before(FileStep::Write, path);
    while (!content.empty()) {
        // A write may take only part of the content, or be interrupted by a signal before taking
        // any; the loop carries on with what is left.
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) Fail("write", path);
        if (written > 0) content = content.subspan(static_cast<std::size_t>(written));
    }
    Before(FileStep::Flush, path);
    // Must come before the rename in `ReplaceFile`; otherwise a crash could leave the final name
    // on a file whose content never reached the disk.
    if (fsync(file) != 0) Fail("flush", path);
}

} // namespace

Bytes ReadFile(const Path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) Fail("open", path);
    const ScopeExit closeFile([&] { close(file); });
    struct stat status {};
    if (fstat(file, &status) != 0) Fail("read", path);

    // The size is only a hint: some files report none, and others grow while they are read.
    Bytes content(S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) + 1 : 1);
    std::size_t filled = 0;
    while (true) {
        // The buffer must never be full at a read, since a read of zero bytes returns 0 and would
        // pass for the end. A regular file of 100 bytes gets 101, so the end is found without
        // growing; a file that reports no size goes from 1 to 4098.
        if (filled == content.size()) content.resize(filled * 2 + 4096);
        const ssize_t count = read(file, content.data() + filled, content.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) Fail("read", path);
        if (count > 0) filled += static_cast<std::size_t>(count);
    }
    content.resize(filled);
    return content;
}

std::string ReadTextFile(const Path& path) {
    return ToText(ReadFile(path));
}

void ReplaceFile(const Path& path, ByteView content, FileAccess access) {
    std::error_code ignored; // Creating the file reports a folder that could not be made.
    std::filesystem::create_directories(path.parent_path(), ignored);
    // In the same folder, hence normally on the same file system, where a rename swaps the file in
    // one step: others see the old content or the new, never a part.
    const Path beside = Path(path) += ".new";
    // Clears what an interrupted run may have left, which `O_EXCL` would otherwise trip over.
    unlink(beside.c_str());
    try {
        WriteAndFlush(beside, content, access);
        Before(FileStep::Rename, path);
        if (rename(beside.c_str(), path.c_str()) != 0) Fail("replace", path);
    } catch (const Error&) {
        unlink(beside.c_str());
        throw;
    }
}

void ReplaceFile(const Path& path, std::string_view content, FileAccess access) {
    ReplaceFile(path, AsBytes(content), access);
}

void SetFileFault(FileFault fault) {
    FaultHook& hook = Hook();
    const std::scoped_lock guard(hook.lock);
    // An empty function switches the hook off.
    hook.fault = std::move(fault);
}

void MakeFolders(const Path& path) {
    std::error_code failure;
    // A folder that is already there returns before the hook, so a fault for `MakeFolder` strikes
    // only when there is one to make. An error in this check is not reported here; making the
    // folder then reports its own.
    if (std::filesystem::is_directory(path, failure)) return;
    Before(FileStep::MakeFolder, path);
    std::filesystem::create_directories(path, failure);
    if (failure) throw Error("cannot make the folder {}: {}", path.string(), failure.message());
}

void MoveFile(const Path& from, const Path& to) {
    MakeFolders(to.parent_path());
    Before(FileStep::Rename, to);
    // Replaces a file already at `to`. A rename cannot cross file systems; such a move throws and
    // leaves `from` in place.
    if (rename(from.c_str(), to.c_str()) != 0) Fail("move " + from.string() + " to", to);
}

void RemoveFile(const Path& path) {
    struct stat status {};
    // `lstat` looks at a link itself, so a dangling link is still removed, and never its target.
    // When it fails, there is taken to be nothing to remove.
    if (lstat(path.c_str(), &status) != 0) return;
    Before(FileStep::Remove, path);
    // The file may vanish between the check and here, which is the result wanted anyway.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("remove", path);
}

void RemoveTree(const Path& path) {
    std::error_code failure;
    // Does not follow a link, and neither does `remove_all`: for a link to a folder, only the link
    // goes.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, failure))) return;
    Before(FileStep::Remove, path);
    std::filesystem::remove_all(path, failure);
    if (failure) throw Error("cannot remove {}: {}", path.string(), failure.message());
}

FileAppender::FileAppender(const Path& path) : path_(path) {
    MakeFolders(path.parent_path());
    Before(FileStep::Create, path);
    file_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (file_ < 0) Fail("open", path);
    struct stat status {};
    if (fstat(file_, &status) != 0) {
        // The destructor does not run for a constructor that throws, so the file is closed by
        // hand.
        close(std::exchange(file_, -1));
        Fail("read", path);
    }
    size_ = status.st_size;
    // Bytes that were there before opening are not counted towards the first hand-over.
    handedOver_ = size_;
}

FileAppender::~FileAppender() {
    Close();
}

void FileAppender::Write(ByteView bytes) {
    if (file_ < 0) throw Error("{} is closed", path_.string());
    Before(FileStep::Write, path_);
    while (!bytes.empty()) {
        const ssize_t written = write(file_, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) Fail("write", path_);
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            // Counted with each partial write, so the size stays right even if a later one fails.
            size_ += written;
        }
    }
    // Otherwise the whole of a download would be written out by the flush that ends it. Only a request: a failure
    // here shows in that flush.
    constexpr std::int64_t kHandOver = 8 << 20;
    // With writes of 3 MiB, the third brings the total to 9 and hands over all nine. This does not
    // replace `Flush`, as it neither waits for the disk nor covers the file's metadata.
    if (size_ - handedOver_ >= kHandOver) {
        sync_file_range(file_, handedOver_, size_ - handedOver_, SYNC_FILE_RANGE_WRITE);
        handedOver_ = size_;
    }
}

void FileAppender::Flush() {
    // Unlike `Write`, flushing a closed file is quietly accepted.
    if (file_ < 0) return;
    Before(FileStep::Flush, path_);
    if (fsync(file_) != 0) Fail("flush", path_);
}

void FileAppender::Close() {
    // Setting -1 makes a second call harmless; the system may have given the old number to another
    // file by then. Nothing is flushed here.
    if (file_ >= 0) close(std::exchange(file_, -1));
}

// Works on the text alone: `a\.\b` becomes `a/b` under the folder, while `a/../b` is refused
// although it would stay inside. Text that names nothing, such as an empty string or `.`, gives
// none.
std::optional<Path> JoinInside(const Path& folder, std::string_view relative) {
    const std::string path = ReplaceAll(relative, "\\", "/");
    // System calls stop at a zero byte, so a path with one would name a different file from the
    // one checked.
    if (path.starts_with('/') || path.find('\0') != std::string::npos) return std::nullopt;
    Path inside;
    for (const std::string& component : Split(path, '/')) {
        if (component == "..") return std::nullopt;
        if (!component.empty() && component != ".") inside /= component;
    }
    return inside.empty() ? std::nullopt : std::optional(folder / inside);
}

std::string_view LastComponent(std::string_view path) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path is
    // returned. `a/b/` gives an empty name.
    return path.substr(path.rfind('/') + 1);
}

std::vector<std::string> FilesUnder(const Path& folder) {
    std::vector<std::string> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).string());
    }
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::ranges::sort(files);
    return files;
}

} // namespace tarsk::engine
