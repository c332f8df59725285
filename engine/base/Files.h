#pragma once

#include "engine/base/Bytes.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace tarsk::engine {

using Path = std::filesystem::path;

/// These throw `Error` with the path and the reason.
Bytes ReadFile(const Path& path);
std::string ReadTextFile(const Path& path);

enum class FileAccess { Everyone, OwnerOnly };

/// Replaces a file whole: written beside it, flushed, renamed. A kill at any point leaves the old content or the new.
/// Makes the folder when it is missing. Throws `Error` with the path and the reason.
void ReplaceFile(const Path& path, ByteView content, FileAccess access = FileAccess::Everyone);
void ReplaceFile(const Path& path, std::string_view content, FileAccess access = FileAccess::Everyone);

/// Joins a relative path from outside (a list, an archive, a URL) to its folder; a backslash separates as "/" does.
/// None when the path is absolute, names the folder itself, or holds ".." or a zero byte.
std::optional<Path> JoinInside(const Path& folder, std::string_view relative);

/// The steps of the operations below, as the fault hook hears of them.
enum class FileStep { Create, Write, Flush, Rename, Remove, MakeFolder };

/// Called before every step of `ReplaceFile`, `MoveFile`, `RemoveFile`, `RemoveTree`, `MakeFolders` and of a
/// `FileAppender`, on whichever thread runs it. It may throw `Error` to make that step fail as a disk would, which
/// is how the tests stop an installation at each of its steps in turn. None by default; one per process.
using FileFault = std::function<void(FileStep step, const Path& path)>;
void SetFileFault(FileFault fault);

/// Renames `from` onto `to` in one step, replacing a file there and making the missing folders.
void MoveFile(const Path& from, const Path& to);
/// Nothing when there is nothing to remove.
void RemoveFile(const Path& path);
void RemoveTree(const Path& path);
void MakeFolders(const Path& path);

/// Appends to a file, made when it is missing, and keeps the earlier content. Throws `Error` with the path and the
/// reason; a failed write leaves the bytes written before it. What it has appended goes to the disk as it goes, without
/// waiting, so that `Flush` after a large file has little left to wait for.
class FileAppender {
public:
    explicit FileAppender(const Path& path);
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;
    ~FileAppender();

    /// The length of the file.
    std::int64_t Size() const { return size_; }
    void Write(ByteView bytes);
    /// To the disk.
    void Flush();
    void Close();
    bool IsOpen() const { return file_ >= 0; }

private:
    Path path_;
    int file_ = -1;
    std::int64_t size_ = 0;
    /// Up to where the disk has been asked to write.
    std::int64_t handedOver_ = 0;
};

/// The part after the last "/".
std::string_view LastComponent(std::string_view path);

/// Every file under a folder, as a sorted list of relative paths. Empty when the folder is missing.
std::vector<std::string> FilesUnder(const Path& folder);

} // namespace tarsk::engine
