#pragma once

#include "engine/base/Bytes.h"

#include <filesystem>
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

/// The part after the last "/".
std::string_view LastComponent(std::string_view path);

/// Every file under a folder, as a sorted list of relative paths. Empty when the folder is missing.
std::vector<std::string> FilesUnder(const Path& folder);

} // namespace tarsk::engine
