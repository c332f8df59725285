/*
 * Reads, writes, copies, moves, lists and deletes files for the client. The copy and move
 * functions share two walkers, one for a single folder and one for a tree, which receive the step
 * for one file as a function pointer. Where a file is replaced whole, the new content is completed
 * beside it and renamed into place. Reading and writing report trouble as a log line and an empty
 * or false result, whereas listing, renaming and deleting throw `Error`, so callers must handle
 * both ways.
 */
#include "client/core/FileUtils.h"

#include "client/content/BundleUtils.h"
#include "client/core/Debugger.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Files.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"

#include <fcntl.h>
#include <unistd.h>

namespace tarsk {
namespace {

namespace fs = std::filesystem;
using engine::Path;

// `action` is a bare verb, because the message reads "cannot delete a/b: " followed by the
// system's reason.
[[noreturn]] void Fail(std::string_view action, const std::string& path, const std::error_code& failure) {
    throw Error("cannot {} {}: {}", action, path, failure.message());
}

/// Listed in the file system's order, as `dir` followed by each name.
std::vector<std::string> List(const std::string& dir, bool folders) {
    // The names are collected before anything is returned, so callers can move or delete the
    // entries while they walk the list.
    std::vector<std::string> found;
    std::error_code failure;
    // A failed open or step also ends the loop, so `failure` has to be checked afterwards to tell
    // a broken listing from a finished one.
    for (fs::directory_iterator it(dir, failure), end; !failure && it != end; it.increment(failure)) {
        // This follows links: a link to a folder counts as a folder, and whatever is not a folder,
        // a dangling link included, counts as a file.
        if (it->is_directory() == folders) found.push_back(it->path().string());
    }
    if (failure) Fail("list", dir, failure);
    return found;
}

/// Puts `from` at `to` in one step. Across file systems the copy is made beside the target and renamed onto it.
void MoveReplacing(const std::string& from, const std::string& to) {
    std::error_code failure;
    fs::rename(from, to, failure);
    // A rename cannot cross file systems. The source is removed only after the copy has its final
    // name, so a failed copy leaves the source in place.
    if (failure == std::errc::cross_device_link) {
        const std::string beside = to + ".new";
        fs::copy_file(from, beside, fs::copy_options::overwrite_existing, failure);
        if (!failure) fs::rename(beside, to, failure);
        if (!failure) fs::remove(from, failure);
        // The clean-up has its own error code so that the first failure is the one reported.
        std::error_code ignored;
        if (failure) fs::remove(beside, ignored);
    }
    if (failure) Fail("move", from + " to " + to, failure);
}

/// Copied beside the target, flushed and renamed onto it, without holding the file in memory.
void CopyReplacing(const std::string& from, const std::string& to) {
    const std::string beside = to + ".new";
    std::error_code failure;
    fs::copy_file(from, beside, fs::copy_options::overwrite_existing, failure);
    if (failure) {
        std::error_code ignored;
        fs::remove(beside, ignored);
        Fail("copy", from + " to " + to, failure);
    }
    // Without the flush, a power loss after the rename could leave the final name on content that
    // never reached the disk.
    const int file = open(beside.c_str(), O_WRONLY | O_CLOEXEC);
    // `errno` is saved before `close`, which may overwrite it.
    if (file < 0 || fsync(file) != 0) failure = std::error_code(errno, std::generic_category());
    if (file >= 0) close(file);
    if (!failure) fs::rename(beside, to, failure);
    if (failure) {
        std::error_code ignored;
        fs::remove(beside, ignored);
        Fail("copy", from + " to " + to, failure);
    }
}

bool Accepts(const FileUtils::FilterFunc& filter, const std::string& path) {
    return !filter || filter(path);
}

// Handles the files directly in `srcDir`, stopping at the first failure; files already handled
// stay where they went. `processor` receives each destination path and its result is ignored. An
// exception from either callback is logged and gives false too.
bool HandleFiles(const std::string& srcDir, const std::string& destDir, const FileUtils::FilterFunc& filter,
                 const FileUtils::FilterFunc& processor, void (*handle)(const std::string&, const std::string&)) {
    if (!FileUtils::MakeSureDirExist(destDir)) return false;
    try {
        for (const std::string& file : List(srcDir, false)) {
            if (!Accepts(filter, file)) continue;
            // The tail keeps its slash only if `srcDir` has none at the end: "a/b" and "x" turn
            // "a/b/c.txt" into "x/c.txt". A source written as "a/b/" leaves just "c.txt", so the
            // destination must then end in "/" as well.
            const std::string destination = destDir + file.substr(srcDir.size());
            handle(file, destination);
            if (processor) processor(destination);
        }
        return true;
    } catch (const std::exception& failure) {
        Debugger::LogWarning("{}", failure.what());
        return false;
    }
}

// The files of a folder go before its subfolders. `filter` is asked about folder paths as well as
// files, so it must accept the folders too for the walk to go on. Only files are handed to
// `handle`, so a move leaves the source folders standing.
bool HandleTree(const std::string& srcDir, const std::string& destDir, const FileUtils::FilterFunc& filter,
                const FileUtils::FilterFunc& processor, void (*handle)(const std::string&, const std::string&)) {
    if (!fs::is_directory(srcDir) || !Accepts(filter, srcDir)) return false;
    if (!HandleFiles(srcDir, destDir, filter, processor, handle)) return false;
    for (const std::string& folder : List(srcDir, true)) {
        if (!HandleTree(folder, destDir + folder.substr(srcDir.size()), filter, processor, handle)) return false;
    }
    return true;
}

/// "*" any run of characters, "?" one. Only the last star is ever backtracked to, so that no pattern takes long.
bool Matches(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::optional<std::size_t> star;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (star) {
            // On a mismatch the last star takes one more character and the rest of the pattern
            // starts again. For "a.b.txt" and "*.txt", the first dot matches but "b" is not "t";
            // the star then grows to "a.b" and the rest fits.
            p = *star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over here needs characters that the name lacks: "a?" against "a" stops at 1 of
    // 2 and fails.
    return p == pattern.size();
}

// `Create` and `Truncate` do not come here, because `Write` replaces the file whole for them.
// `Open` and `OpenOrCreate` do not shorten the file: "xy" written over "abcdef" leaves "xycdef".
int OpenFlags(FileUtils::FileMode mode) {
    using enum FileUtils::FileMode;
    switch (mode) {
    case CreateNew: return O_CREAT | O_EXCL;
    case Open: return 0;
    case OpenOrCreate: return O_CREAT;
    case Append: return O_CREAT | O_APPEND;
    default: throw Error("{} is no file mode", static_cast<int>(mode));
    }
}

void WriteInPlace(const std::string& fileName, ByteView bytes, FileUtils::FileMode mode) {
    const int file = open(fileName.c_str(), O_WRONLY | O_CLOEXEC | OpenFlags(mode), 0666);
    if (file < 0) Fail("open", fileName, {errno, std::generic_category()});
    const engine::ScopeExit closeFile([&] { close(file); });
    while (!bytes.empty()) {
        // One call may write only part: 4 of 10 bytes leaves 6 for the next round. An interrupted
        // call returns a negative count with `EINTR`, passes both tests and is tried again.
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) Fail("write", fileName, {errno, std::generic_category()});
        if (written > 0) bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

} // namespace

std::optional<std::string> FileUtils::Read(const std::string& fileName) {
    std::optional<Bytes> bytes = ReadBytes(fileName);
    if (!bytes) return std::nullopt;
    const std::string_view text = engine::AsText(*bytes);
    // A UTF-8 byte order mark takes three bytes and is dropped, so callers see the text from its
    // first real character.
    return std::string(text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0));
}

std::optional<Bytes> FileUtils::ReadBytes(const std::string& fileName) {
    try {
        return engine::ReadFile(fileName);
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
        return std::nullopt;
    }
}

std::optional<std::string> FileUtils::ReadResourcesText(const std::string& fileName) {
    const auto* text = engine::Resources::Current().LoadAs<engine::TextAsset>(fileName);
    return text ? std::optional(text->Text()) : std::nullopt;
}

// The asset inside the bundle must bear the last component of the resolved path as its name.
std::optional<std::string> FileUtils::ReadAssetText(const std::string& fileName) {
    const std::string file = BundleUtils::RealPath(fileName);
    engine::Bundle* bundle = nullptr;
    try {
        bundle = &engine::Bundle::Open(file);
    } catch (const Error&) {
        Debugger::LogError("ReadAssetText Error: {}", file);
        return std::nullopt;
    }
    // Set between the two `try` blocks, the guard unloads the bundle whether the load succeeds,
    // finds nothing or throws. The result is built before the guard runs, so the text is copied
    // out first.
    const engine::ScopeExit close([bundle] { bundle->Unload(true); });
    try {
        const auto* text = bundle->LoadAs<engine::TextAsset>(engine::LastComponent(file));
        return text ? std::optional(text->Text()) : std::nullopt;
    } catch (const Error& failure) {
        Debugger::LogError("{}", failure.what());
        return std::nullopt;
    }
}

// Absent bytes give false without a log line, while empty ones are still written. `fileName` needs
// a folder part: for "a.txt" the parent is empty, which `MakeSureDirExist` refuses.
bool FileUtils::Write(const std::string& fileName, const std::optional<Bytes>& bytes, FileMode mode) {
    if (!bytes) return false;
    if (!MakeSureDirExist(Path(fileName).parent_path().string())) return false;
    try {
        const bool whole = mode == FileMode::Create || mode == FileMode::Truncate;
        // `Truncate` demands an existing file, and the replacement below would create a missing
        // one, so this is checked first.
        if (mode == FileMode::Truncate && !fs::is_regular_file(fileName)) {
            Fail("open", fileName, std::make_error_code(std::errc::no_such_file_or_directory));
        }
        // A file that is replaced whole is written beside it and renamed, so a kill leaves the old or the new one.
        if (whole) {
            engine::ReplaceFile(fileName, *bytes);
        } else {
            WriteInPlace(fileName, *bytes, mode);
        }
        return true;
    } catch (const std::exception& failure) {
        Debugger::LogWarning("{}", failure.what());
        return false;
    }
}

bool FileUtils::Write(const std::string& fileName, const std::optional<std::string>& contents, FileMode mode) {
    if (!contents) return false;
    return Write(fileName, std::optional(engine::ToBytes(*contents)), mode);
}

// `Debugger::Write` calls this for each line it writes, on whichever thread that is. Logging
// through `Debugger` from here would recurse without end.
bool FileUtils::WriteLog(const std::string& /*content*/, int /*typ*/) {
    return true;
}

bool FileUtils::MakeSureDirExist(const std::string& dir) {
    std::error_code failure;
    if (!dir.empty() && fs::is_directory(dir, failure)) return true;
    if (dir.empty()) {
        failure = std::make_error_code(std::errc::invalid_argument);
    } else {
        // Makes missing parents too, and replaces any code that the query above left in `failure`.
        fs::create_directories(dir, failure);
    }
    if (!failure) return true;
    Debugger::LogWarning("cannot make the folder \"{}\": {}", dir, failure.message());
    return false;
}

// Takes only the files directly in `srcDir`; `CopyDirectory` also goes down into its folders.
bool FileUtils::CopyFiles(const std::string& srcDir, const std::string& destDir, const FilterFunc& filter,
                          const FilterFunc& processor) {
    return HandleFiles(srcDir, destDir, filter, processor, CopyReplacing);
}

bool FileUtils::MoveFiles(const std::string& srcDir, const std::string& destDir, const FilterFunc& filter,
                          const FilterFunc& processor) {
    return HandleFiles(srcDir, destDir, filter, processor, MoveReplacing);
}

bool FileUtils::CopyDirectory(const std::string& srcDir, const std::string& destDir, const FilterFunc& filter,
                              const FilterFunc& processor) {
    return HandleTree(srcDir, destDir, filter, processor, CopyReplacing);
}

bool FileUtils::MoveDirectory(const std::string& srcDir, const std::string& destDir, const FilterFunc& filter,
                              const FilterFunc& processor) {
    return HandleTree(srcDir, destDir, filter, processor, MoveReplacing);
}

void FileUtils::RenameFiles(const std::string& dir, const std::string& srcName, const std::string& destName,
                            const FilterFunc& filter) {
    if (!fs::is_directory(dir) || !Accepts(filter, dir)) return;
    if (srcName.empty()) throw Error("renaming files in {} needs a text to replace", dir);
    for (const std::string& file : List(dir, false)) {
        if (!Accepts(filter, file)) continue;
        const std::string target = engine::ReplaceAll(file, srcName, destName);
        // A path that stays the same has to be skipped, or the existence test below would find the
        // file itself and throw.
        if (target == file) continue;
        // A rename would silently replace an existing target. Files renamed before a throw keep
        // their new names.
        if (fs::exists(target)) throw Error("cannot rename {} to {}: the target exists", file, target);
        std::error_code failure;
        fs::rename(file, target, failure);
        if (failure) Fail("rename", fmt::format("{} to {}", file, target), failure);
    }
    for (const std::string& folder : List(dir, true)) RenameFiles(folder, srcName, destName, filter);
}

// Empties the folder but keeps the folder itself. False means that there was no such folder; an
// entry that cannot be deleted throws.
bool FileUtils::ClearDirectory(const std::string& dir) {
    if (!fs::is_directory(dir)) return false;
    for (const bool folders : {false, true}) {
        for (const std::string& path : List(dir, folders)) {
            std::error_code failure;
            fs::remove_all(path, failure);
            if (failure) Fail("delete", path, failure);
        }
    }
    return true;
}

bool FileUtils::DeleteFile(const std::string& path) {
    std::error_code failure;
    // The link test catches dangling links, which the first test follows and finds nothing. If
    // neither holds, `failure` stays clear and the answer is true, so deleting a missing file
    // succeeds.
    if (fs::is_regular_file(path) || fs::is_symlink(path)) fs::remove(path, failure);
    if (failure) Fail("delete", path, failure);
    return true;
}

bool FileUtils::DeleteDirectory(const std::string& path) {
    std::error_code failure;
    // A missing folder counts as deleted. `remove_all` does not follow links, so a link to a
    // folder goes and the folder's content stays.
    if (fs::is_directory(path)) fs::remove_all(path, failure);
    if (failure) Fail("delete", path, failure);
    return true;
}

bool FileUtils::FileExists(const std::optional<std::string>& path) {
    std::error_code ignored;
    // With the error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    return path && fs::is_regular_file(*path, ignored);
}

bool FileUtils::DirectoryExists(const std::optional<std::string>& path) {
    std::error_code ignored;
    return path && fs::is_directory(*path, ignored);
}

// `filter` is matched against the file name alone, never the folders. With "a/1.txt" and
// "a/b/2.txt", "*.txt" on "a" finds the first, and option 1 adds the second after it; other
// options stay in the top folder.
std::vector<std::string> FileUtils::GetAllFiles(const std::string& path, const std::string& filter, int option) {
    std::vector<std::string> found;
    for (const std::string& file : List(path, false)) {
        if (Matches(engine::LastComponent(file), filter)) found.push_back(file);
    }
    if (option == 1) {
        for (const std::string& folder : List(path, true)) {
            for (std::string& file : GetAllFiles(folder, filter, option)) found.push_back(std::move(file));
        }
    }
    return found;
}

} // namespace tarsk
