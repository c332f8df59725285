/*
 * Packs files and folders into zip archives through libzip, and extracts archives entry by entry
 * through ZipReader. Each zip function fills a Writer, which queues entries, has the archive
 * written only in Finish, and on destruction discards what was not finished. The extraction
 * functions differ in where the bytes come from and how the total length is found; the entries
 * themselves all go through Extract. Failures travel as exceptions up to the public functions or
 * the thread's own function, which log them and turn them into a false result for the callback.
 */
#include "client/content/pack/ZipUtils.h"

#include "client/content/pack/ZipReader.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/ciphers/MD5Helper.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <chrono>

namespace tarsk {
namespace {

namespace fs = std::filesystem;
using engine::Path;

/// An archive being written; discarded, and its file removed, unless it was finished.
class Writer {
public:
    // An empty password counts as none, so the entries are then stored unencrypted. If zip_open
    // fails the constructor throws, the destructor does not run, and nothing is removed from the
    // disk.
    Writer(const std::string& path, const std::optional<std::string>& password, ZipUtils::ZipCallback* callback)
        : path_(path), password_(password && !password->empty() ? password : std::nullopt), callback_(callback) {
        int error = 0;
        // ZIP_TRUNCATE makes libzip treat an archive already at this path as empty, so its old
        // entries are not carried over.
        archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!archive_) throw Error("cannot make the archive {}", path);
    }
    // Goes past the first line only while archive_ is still set, which means that Finish was not
    // reached or failed. The file at path_ is then removed whether it came from this run or lay
    // there before. The overload with an error code keeps remove from throwing while an exception
    // is already on its way.
    ~Writer() {
        if (!archive_) return;
        zip_discard(archive_);
        std::error_code ignored;
        fs::remove(path_, ignored);
    }

    // The callback is asked before anything is added, so a refusal skips the whole subtree. The
    // folder gets its own entry ahead of its content, which keeps empty folders in the archive,
    // and OnPostZip follows only after everything below has been added. For the name "art" the
    // entry is "art/", which also serves as the prefix of the children.
    void Folder(const Path& folder, const std::string& name, const std::vector<std::string>& filters) {
        const ZipUtils::Entry entry{name + "/", 0};
        if (callback_ && !callback_->OnPreZip(entry)) return;
        if (zip_dir_add(archive_, entry.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) Fail(entry.name);
        Contents(folder, entry.name, filters);
        if (callback_) callback_->OnPostZip(entry);
    }

    // Recurses through Folder. `parent` is either empty or ends in "/", so names are joined by
    // plain concatenation: "art/" and "a.png" give "art/a.png". The filters travel down the tree
    // but are tested on files only, so a folder whose files are all left out still has its entry.
    void Contents(const Path& folder, const std::string& parent, const std::vector<std::string>& filters) {
        std::vector<fs::directory_entry> files;
        std::vector<fs::directory_entry> folders;
        for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
            (item.is_directory() ? folders : files).push_back(item);
        }
        // directory_iterator promises no order; sorting by path gives the same tree the same order
        // of entries.
        std::ranges::sort(files, {}, [](const auto& item) { return item.path(); });
        std::ranges::sort(folders, {}, [](const auto& item) { return item.path(); });
        for (const fs::directory_entry& file : files) {
            if (!Excluded(file.path(), filters)) File(file.path(), parent + file.path().filename().string());
        }
        for (const fs::directory_entry& sub : folders) {
            Folder(sub.path(), parent + sub.path().filename().string(), filters);
        }
    }

    // Registers the file without reading its content, which libzip does during zip_close. The file
    // therefore has to stay in place until Finish, and OnPostZip means that the entry is queued,
    // not that it is written.
    void File(const Path& file, const std::string& name) {
        const ZipUtils::Entry entry{name, static_cast<std::int64_t>(fs::file_size(file))};
        if (callback_ && !callback_->OnPreZip(entry)) return;
        zip_source_t* source = zip_source_file(archive_, file.c_str(), 0, -1);
        // A name already in the archive is refused here, because ZIP_FL_OVERWRITE is not set. Zip
        // with "a/x.png" and "b/x.png" yields "x.png" twice, so the second one fails the
        // operation.
        const zip_int64_t index = source ? zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it still
            // belongs to the caller.
            if (source) zip_source_free(source);
            Fail(name);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive_, at, ZIP_CM_DEFLATE, 6);
        if (password_ && zip_file_set_encryption(archive_, at, ZIP_EM_TRAD_PKWARE, password_->c_str()) != 0) {
            Fail(name);
        }
        if (callback_) callback_->OnPostZip(entry);
    }

    /// Writes the archive; a file that cannot be read fails it here.
    void Finish() {
        // A failed zip_close leaves the archive open, so Fail can still read its error and the
        // destructor can still discard it. After a success libzip has freed the handle, and the
        // null tells the destructor to leave the finished file alone.
        if (zip_close(archive_) != 0) Fail(path_);
        archive_ = nullptr;
    }

private:
    static bool Excluded(const Path& file, const std::vector<std::string>& filters) {
        if (filters.empty()) return false;
        const std::string path = engine::ReplaceAll(file.string(), "\\", "/");
        if (path.ends_with(".meta") || path.ends_with(".manifest")) return true;
        return std::ranges::any_of(filters, [&](const std::string& text) { return engine::Contains(path, text); });
    }

    // Reads the last error from the libzip handle, so it has to be called while archive_ is still
    // open.
    [[noreturn]] void Fail(const std::string& what) {
        throw Error("cannot archive {}: {}", what, zip_strerror(archive_));
    }

    std::string path_;
    std::optional<std::string> password_;
    ZipUtils::ZipCallback* callback_;
    zip_t* archive_ = nullptr;
};

// Passes the result through, so that one return statement both tells the callback and answers the
// caller. When a Writer has failed, it is already destroyed by the time the callback hears false.
bool Finished(ZipUtils::ZipCallback* callback, bool result) {
    if (callback) callback->OnFinished(result);
    return result;
}

/// False when asked to stop before the end.
bool Extract(const ZipReader& archive, std::int64_t length, const std::string& outFolder,
             ZipUtils::UnzipCallback* callback, const std::stop_token& stop = {}, bool breathe = false) {
    Debugger::Log("zipupdate download unzip output path:{}", outFolder);
    engine::MakeFolders(outFolder);
    // The length serves progress only. curSize grows by the compressed size of each extracted
    // file, while headers and the central directory are not counted: from 0, an archive of 1000
    // bytes with files of 400 and 450 ends at 850 of 1000.
    if (callback) callback->totalSize = length;
    Debugger::Log("zipupdate download unzip total size:{}", length);
    for (std::int64_t index = 0; index < archive.Count(); ++index) {
        // Looked at once per entry, so a file that has been started is completed before a stop
        // takes effect.
        if (stop.stop_requested()) return false;
        const ZipReader::Entry item = archive.At(index);
        const ZipUtils::Entry entry{item.name, item.size};
        // Special entries are dropped before the callback is asked, whereas an entry it does hear
        // of may still be skipped below for its path. Refusing a folder leaves out only that one
        // entry; files under it have entries of their own and are asked about one by one.
        if (entry.name.empty() || item.isSpecial || (callback && !callback->OnPreUnzip(entry))) continue;
        // An entry without a target is skipped and the extraction goes on, so it does not make the
        // result false.
        const std::optional<Path> target = engine::JoinInside(outFolder, entry.name);
        if (!target) {
            Debugger::LogWarning("zip entry outside the folder skipped: {}", entry.name);
            continue;
        }
        if (item.isFolder) {
            Debugger::Log("entry IsDirectory: {}", target->string());
            engine::MakeFolders(*target);
            continue;
        }
        // The data goes to a neighbour first, "a.png.new" for "a.png", and takes the real name
        // only after Read has delivered all of it. When Read throws for damaged data or a wrong
        // password, a file already at the target keeps its old content.
        const Path beside = Path(*target) += ".new";
        engine::RemoveFile(beside);
        {
            // The inner block ends the appender's life before the move, so the file is not renamed
            // while it is still being written.
            engine::FileAppender file(beside);
            archive.Read(index, [&](ByteView piece) {
                file.Write(piece);
                return true;
            });
        }
        engine::MoveFile(beside, *target);
        // Only extracted files get this far; folders and skipped entries neither move curSize nor
        // reach OnPostUnzip.
        if (callback) {
            callback->curSize += item.compressedSize;
            callback->OnPostUnzip(entry);
        }
        if (breathe) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Unzipped(ZipUtils::UnzipCallback* callback, bool result) {
    if (callback) callback->OnFinished(result);
    return result;
}

} // namespace

bool ZipUtils::Zip(const std::vector<std::string>& paths, const std::string& archive,
                   const std::optional<std::string>& password, ZipCallback* callback) {
    if (archive.empty()) return Finished(callback, false);
    try {
        Writer writer(archive, password, callback);
        for (const std::string& path : paths) {
            const Path item(path);
            // A path with a closing slash has an empty filename, so the name is taken from its
            // parent: "art/icons/" gives "icons", just as "art/icons" does.
            const std::string name =
                item.filename().empty() ? item.parent_path().filename().string() : item.filename().string();
            if (fs::is_directory(item)) {
                writer.Folder(item, name, {});
            } else if (fs::is_regular_file(item)) {
                writer.File(item, name);
            } else {
                throw Error("{} is neither a file nor a folder", path);
            }
        }
        writer.Finish();
    } catch (const std::exception& failure) {
        Debugger::LogWarning("[ZipUtility.Zip]: {}", failure.what());
        return Finished(callback, false);
    }
    return Finished(callback, true);
}

bool ZipUtils::ZipEx(const std::string& folder, const std::string& archive, const std::vector<std::string>& filters,
                     const std::optional<std::string>& password, ZipCallback* callback) {
    if (archive.empty() || !fs::is_directory(folder)) return Finished(callback, false);
    try {
        Writer writer(archive, password, callback);
        // The empty parent makes the names start below the folder. Folder is not called for the
        // top level, so the callback does not hear of it.
        writer.Contents(folder, "", filters);
        writer.Finish();
    } catch (const std::exception& failure) {
        Debugger::LogWarning("[ZipUtility.ZipEx]: {}", failure.what());
        return Finished(callback, false);
    }
    return Finished(callback, true);
}

// A file is entered under its relative path without entries for the folders above it. Listing both
// "art" and "art/a.png" brings the same name in twice, which File refuses, and the whole operation
// fails.
bool ZipUtils::ZipExt(const std::vector<std::string>& paths, const std::string& archive,
                      const std::string& sourceFolder, const std::optional<std::string>& password,
                      ZipCallback* callback) {
    if (archive.empty() || !fs::is_directory(sourceFolder)) return Finished(callback, false);
    try {
        Writer writer(archive, password, callback);
        for (const std::string& path : paths) {
            const std::string relative = engine::ReplaceAll(path, "\\", "/");
            const std::optional<Path> item = engine::JoinInside(sourceFolder, relative);
            if (!item) throw Error("{} lies outside {}", path, sourceFolder);
            // The entry's name is the path as it lies under the folder, whatever the spelling it came in.
            std::string name = item->lexically_relative(Path(sourceFolder)).generic_string();
            while (name.ends_with('/')) name.pop_back();
            // The name has lost its closing slash by now because Folder appends one itself:
            // "art/ui/" becomes "art/ui" and then the entry "art/ui/".
            if (fs::is_directory(*item)) {
                writer.Folder(*item, name, {});
            } else if (fs::is_regular_file(*item)) {
                writer.File(*item, name);
            } else {
                Debugger::LogWarning("[ZipUtility.ZipExt]: 文件或目录不存在: {}", item->string());
            }
        }
        writer.Finish();
    } catch (const std::exception& failure) {
        Debugger::LogWarning("[ZipUtility.ZipExt]: {}", failure.what());
        return Finished(callback, false);
    }
    return Finished(callback, true);
}

// Extraction is not undone on failure: files moved into place before the error remain, so a false
// result can leave a partly filled folder.
bool ZipUtils::UnzipFile(const std::string& archive, const std::string& outFolder,
                         const std::optional<std::string>& password, UnzipCallback* callback) {
    if (archive.empty() || outFolder.empty()) return Unzipped(callback, false);
    try {
        const ZipReader reader(archive, password);
        return Unzipped(callback,
                        Extract(reader, static_cast<std::int64_t>(fs::file_size(archive)), outFolder, callback));
    } catch (const std::exception& failure) {
        Debugger::LogWarning("zipupdate download unzip error: {}", failure.what());
        return Unzipped(callback, false);
    }
}

bool ZipUtils::UnzipFile(ByteView archive, const std::string& outFolder, const std::optional<std::string>& password,
                         UnzipCallback* callback) {
    if (outFolder.empty()) return Unzipped(callback, false);
    try {
        const ZipReader reader(archive, password);
        return Unzipped(callback, Extract(reader, static_cast<std::int64_t>(archive.size()), outFolder, callback));
    } catch (const std::exception& failure) {
        Debugger::LogWarning("zipupdate download unzip error: {}", failure.what());
        return Unzipped(callback, false);
    }
}

bool ZipUtils::UnzipFile(std::istream& archive, const std::string& outFolder,
                         const std::optional<std::string>& password, UnzipCallback* callback) {
    if (outFolder.empty()) return Unzipped(callback, false);
    try {
        const ZipReader reader(archive, password);
        // Making the reader may leave the stream with its flags set, and seekg does nothing while
        // the fail bit is on, so they are cleared first. The position at the end is the length
        // reported as the total.
        archive.clear();
        archive.seekg(0, std::ios::end);
        const auto length = static_cast<std::int64_t>(archive.tellg());
        return Unzipped(callback, Extract(reader, length, outFolder, callback));
    } catch (const std::exception& failure) {
        Debugger::LogWarning("zipupdate download unzip error: {}", failure.what());
        return Unzipped(callback, false);
    }
}

std::jthread ZipUtils::UnzipFileInThread(std::unique_ptr<std::istream> archive, std::string outFolder,
                                         std::optional<std::string> password, UnzipCallback* callback) {
    if (!archive || outFolder.empty()) {
        Unzipped(callback, false);
        return {};
    }
    // The stream, folder and password move into the thread's function, so the caller need not keep
    // them; the callback stays a bare pointer. The reader is a local of the try block and is
    // therefore gone before the stream it reads.
    return std::jthread([archive = std::move(archive), outFolder = std::move(outFolder), password = std::move(password),
                         callback](const std::stop_token& stop) {
        // Stays false when an exception ends the work, and a stop makes Extract answer false, so
        // both reach the same OnFinished below. Exceptions are caught here because one that leaves
        // a thread's function terminates the program.
        bool result = false;
        try {
            const ZipReader reader(*archive, password);
            archive->clear();
            archive->seekg(0, std::ios::end);
            const auto length = static_cast<std::int64_t>(archive->tellg());
            result = Extract(reader, length, outFolder, callback, stop, true);
        } catch (const std::exception& failure) {
            Debugger::LogWarning("[UNZIP] catch : Exception in {}, message:{}", outFolder, failure.what());
        }
        Unzipped(callback, result);
    });
}

std::string ZipUtils::caculatMd5(const std::string& path) {
    const std::optional<std::string> text = FileUtils::Read(path);
    if (!text) return "";
    // With exceptions turned off, broken JSON becomes a discarded value, which is no object and
    // gives the empty string, as an array does. The ordered type keeps the keys as they stand in
    // the file, so the same keys in another order give another digest.
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!value.is_object()) return "";
    return MD5Helper::GetMd5Hash(std::string_view(value.dump()));
}

} // namespace tarsk
