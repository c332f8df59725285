#pragma once

#include "client/core/Engine.h"

#include <istream>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

namespace tarsk {

/// Zip archives of files and folders, and their extraction, interoperable with the common zip tools, passwords
/// included (the format's traditional encryption, which every tool reads). Entries are deflated at level 6. Nothing
/// else in the client calls these, and scripts cannot reach them. Any thread.
class ZipUtils {
public:
    struct Entry {
        /// A relative path with "/"; a folder's ends in "/".
        std::string name;
        std::int64_t size = 0;
        bool IsDirectory() const { return name.ends_with('/'); }
    };

    /// Hears of each entry of an archive operation; each step may be overridden.
    class ZipCallback {
    public:
        virtual ~ZipCallback() = default;
        /// False leaves the entry out, and a folder's whole content with it.
        virtual bool OnPreZip(const Entry& /*entry*/) { return true; }
        virtual void OnPostZip(const Entry& /*entry*/) {}
        virtual void OnFinished(bool /*result*/) {}
    };

    class UnzipCallback {
    public:
        virtual ~UnzipCallback() = default;
        virtual bool OnPreUnzip(const Entry& /*entry*/) { return true; }
        virtual void OnPostUnzip(const Entry& /*entry*/) {}
        virtual void OnFinished(bool /*result*/) {}

        std::int64_t curSize = 0;
        /// The archive's length once an extraction starts.
        std::int64_t totalSize = 1;
    };

    /// Each path, a folder under its own name or a file, at the top of the archive. A path that is neither, or
    /// anything that cannot be archived, fails the whole operation and removes the partial archive.
    static bool Zip(const std::vector<std::string>& paths, const std::string& archive,
                    const std::optional<std::string>& password = std::nullopt, ZipCallback* callback = nullptr);
    /// The content of one folder, without its own name. With any filter text, files whose path contains one, and
    /// ".meta" and ".manifest" files, are left out.
    static bool ZipEx(const std::string& folder, const std::string& archive, const std::vector<std::string>& filters,
                      const std::optional<std::string>& password = std::nullopt, ZipCallback* callback = nullptr);
    /// Paths relative to `sourceFolder`, each keeping its relative place: "art/a.png" becomes the entry "art/a.png",
    /// and a folder brings its content. A path that does not exist is skipped with a warning; one that would leave
    /// the folder fails the operation.
    static bool ZipExt(const std::vector<std::string>& paths, const std::string& archive,
                       const std::string& sourceFolder, const std::optional<std::string>& password = std::nullopt,
                       ZipCallback* callback = nullptr);

    /// Extracts every entry that lies inside `outFolder` and is a plain file or folder; anything else is skipped.
    /// False for an archive that cannot be read, a wrong password or damaged data.
    static bool UnzipFile(const std::string& archive, const std::string& outFolder,
                          const std::optional<std::string>& password = std::nullopt, UnzipCallback* callback = nullptr);
    static bool UnzipFile(ByteView archive, const std::string& outFolder,
                          const std::optional<std::string>& password = std::nullopt, UnzipCallback* callback = nullptr);
    /// From a seekable stream, which is left open for its owner.
    static bool UnzipFile(std::istream& archive, const std::string& outFolder,
                          const std::optional<std::string>& password = std::nullopt, UnzipCallback* callback = nullptr);

    /// The stream form on a thread of its own, which pauses a millisecond after each file so that it leaves the
    /// device some breath. The callback, which hears everything on that thread, must outlive it. Letting go of the
    /// thread, or asking it to stop, ends the extraction at the next entry with `OnFinished(false)`, and waits for
    /// it. No stream or no folder: `OnFinished(false)` at once, and no thread.
    static std::jthread UnzipFileInThread(std::unique_ptr<std::istream> archive, std::string outFolder,
                                          std::optional<std::string> password, UnzipCallback* callback);

    /// The digest of a JSON object file, written out again compactly, so that spacing and line ends do not count.
    /// Empty for a file that is missing or holds no object.
    static std::string caculatMd5(const std::string& path);
};

} // namespace tarsk
