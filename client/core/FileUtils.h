#pragma once

#include "client/core/Engine.h"

#include <optional>

namespace tarsk {

/// File and folder operations for the content lists and for scripts. Paths are used as given, and a destination is
/// joined by plain concatenation: give a source and a destination folder that both end in "/" or neither.
///
/// Reads, writes, folder making, copies and moves report a failure by their result and a log line (reads as errors,
/// the others as warnings); removals, renames and listings throw `Error`, which a script sees as a script error. They
/// keep no state, so any thread may call them.
class FileUtils {
public:
    /// Decides whether a path takes part; as a processor, hears of each file that arrived, and its result is ignored.
    using FilterFunc = Delegate<"Com.Orvel.Framework.Utils.FileUtils.FilterFunc", bool(const std::string& path)>;

    /// How `Write` opens a file, by the numbers that scripts use.
    enum class FileMode {
        CreateNew = 1,    ///< fails when the file exists
        Create = 2,       ///< replaces the file whole
        Open = 3,         ///< fails when it is missing; written from the start, not shortened
        OpenOrCreate = 4, ///< written from the start, not shortened: later bytes keep their old values
        Truncate = 5,     ///< fails when it is missing; replaces the file whole
        Append = 6,
    };

    /// UTF-8, without a byte-order mark at the start. None, and an error line, when the file cannot be read.
    static std::optional<std::string> Read(const std::string& fileName);
    static std::optional<Bytes> ReadBytes(const std::string& fileName);
    /// The text of a text asset among the built-in resources; none, and no line, for anything else.
    static std::optional<std::string> ReadResourcesText(const std::string& fileName);
    /// The text of a content bundle that holds one text asset named like its file ("language.txt"), from wherever
    /// `BundleUtils::RealPath` finds it. None, and an error line, when the bundle cannot be opened.
    static std::optional<std::string> ReadAssetText(const std::string& fileName);

    /// Makes the file's folder first, so a bare name without a folder fails. False, and a warning, on failure; false
    /// and no line for no data.
    static bool Write(const std::string& fileName, const std::optional<Bytes>& bytes, FileMode mode);
    static bool Write(const std::string& fileName, const std::optional<std::string>& contents, FileMode mode);
    /// The hook through which the log front hands on each line; it writes nothing.
    static bool WriteLog(const std::string& content, int typ);
    /// With every missing parent. An empty path fails.
    static bool MakeSureDirExist(const std::string& dir);

    /// The files directly in `srcDir` that `filter` accepts (all without one). A copy or a move replaces a file at the
    /// destination in one step, so that the destination holds the old file or the new one whatever happens. The
    /// first failure ends the walk with false; what was done stays done.
    static bool CopyFiles(const std::string& srcDir, const std::string& destDir, const FilterFunc& filter = {},
                          const FilterFunc& processor = {});
    static bool MoveFiles(const std::string& srcDir, const std::string& destDir, const FilterFunc& filter = {},
                          const FilterFunc& processor = {});
    /// The whole tree. False when `srcDir` is missing or refused, and at the first subfolder that fails or is
    /// refused, whose later siblings are not visited. A move leaves the source folders in place.
    static bool CopyDirectory(const std::string& srcDir, const std::string& destDir, const FilterFunc& filter = {},
                              const FilterFunc& processor = {});
    static bool MoveDirectory(const std::string& srcDir, const std::string& destDir, const FilterFunc& filter = {},
                              const FilterFunc& processor = {});
    /// Moves each accepted file of the tree to its whole path with every `srcName` replaced by `destName`. Nothing
    /// for a missing or refused `dir`. Throws for an empty `srcName`, a target that exists, or a missing folder.
    static void RenameFiles(const std::string& dir, const std::string& srcName, const std::string& destName,
                            const FilterFunc& filter = {});
    /// Empties `dir` and keeps it; false when it is missing.
    static bool ClearDirectory(const std::string& dir);
    /// True whether or not there was something to delete.
    static bool DeleteFile(const std::string& path);
    static bool DeleteDirectory(const std::string& path);
    static bool FileExists(const std::optional<std::string>& path);
    static bool DirectoryExists(const std::optional<std::string>& path);
    /// `path` followed by the relative path of each file whose name matches `filter` ("*" any run, "?" one
    /// character): `option` 0 for the folder only, 1 for the whole tree.
    static std::vector<std::string> GetAllFiles(const std::string& path, const std::string& filter, int option);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Utils.FileUtils");
        type.Constructor(Taking<>);
        type.StaticMethod("Read", &FileUtils::Read);
        type.StaticMethod("ReadBytes", &FileUtils::ReadBytes);
        type.StaticMethod("ReadResourcesText", &FileUtils::ReadResourcesText);
        type.StaticMethod("ReadAssetText", &FileUtils::ReadAssetText);
        type.StaticMethod("Write",
                          Overload<const std::string&, const std::optional<Bytes>&, FileMode>(&FileUtils::Write));
        type.StaticMethod("Write",
                          Overload<const std::string&, const std::optional<std::string>&, FileMode>(&FileUtils::Write));
        type.StaticMethod("WriteLog", &FileUtils::WriteLog);
        type.StaticMethod("MakeSureDirExist", &FileUtils::MakeSureDirExist);
        type.StaticMethod("CopyFiles", &FileUtils::CopyFiles, Omittable{2});
        type.StaticMethod("CopyDirectory", &FileUtils::CopyDirectory, Omittable{2});
        type.StaticMethod("MoveFiles", &FileUtils::MoveFiles, Omittable{2});
        type.StaticMethod("MoveDirectory", &FileUtils::MoveDirectory, Omittable{2});
        type.StaticMethod("RenameFiles", &FileUtils::RenameFiles, Omittable{1});
        type.StaticMethod("ClearDirectory", &FileUtils::ClearDirectory);
        type.StaticMethod("DeleteFile", &FileUtils::DeleteFile);
        type.StaticMethod("DeleteDirectory", &FileUtils::DeleteDirectory);
        type.StaticMethod("FileExists", &FileUtils::FileExists);
        type.StaticMethod("DirectoryExists", &FileUtils::DirectoryExists);
        type.StaticMethod("IsDir", &FileUtils::DirectoryExists);
        type.StaticMethod("GetAllFiles", &FileUtils::GetAllFiles);
    }
    friend EnumType DescribeEnum(FileMode) {
        using enum FileMode;
        return {"Com.Orvel.Framework.Utils.FileUtils.FileMode",
                {{"CreateNew", CreateNew},
                 {"Create", Create},
                 {"Open", Open},
                 {"OpenOrCreate", OpenOrCreate},
                 {"Truncate", Truncate},
                 {"Append", Append}}};
    }
};

} // namespace tarsk
