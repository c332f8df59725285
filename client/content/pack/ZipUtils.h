#pragma once

#include "client/core/Engine.h"

#include <optional>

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
    /// Extracts every entry that lies inside `outFolder` and is a plain file or folder; anything else is skipped.
    /// False for an archive that cannot be read, a wrong password or damaged data.
    static bool UnzipFile(const std::string& archive, const std::string& outFolder,
                          const std::optional<std::string>& password = std::nullopt, UnzipCallback* callback = nullptr);
    static bool UnzipFile(ByteView archive, const std::string& outFolder,
                          const std::optional<std::string>& password = std::nullopt, UnzipCallback* callback = nullptr);
};

} // namespace tarsk
