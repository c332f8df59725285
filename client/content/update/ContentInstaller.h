#pragma once

#include "client/core/Engine.h"
#include "engine/base/Files.h"

namespace tarsk {

/// Puts a set of files into a folder as one step, so that a kill or a failed write at any moment leaves the folder
/// with all of the old files or all of the new ones. The new files are staged in a folder of its own beside the
/// content; a commit writes a journal that names them, then swaps each into place, keeping what it replaces; once
/// all are in, the journal goes. `Recover` finishes a commit that was interrupted, or undoes it when it cannot be
/// finished. Only renames happen after the journal is written, so a full disk cannot stop a commit halfway.
///
/// The record that names the installed files is one of the staged files, so that it changes in the same step.
class ContentInstaller {
public:
    static constexpr std::string_view kStagingFolder = ".staging";
    static constexpr std::string_view kBackupFolder = ".backup";
    static constexpr std::string_view kJournal = ".install.json";

    explicit ContentInstaller(engine::Path folder);

    const engine::Path& Folder() const { return folder_; }
    engine::Path Staging() const { return folder_ / kStagingFolder; }
    /// Where a listed file is staged; none for a path that would leave the folder or that names the installer's own.
    std::optional<engine::Path> StagedPath(std::string_view relative) const;
    /// Whether a relative path may be installed at all.
    static bool IsInstallable(std::string_view relative);

    /// Forgets what an earlier attempt left staged.
    void ClearStaging();
    /// Installs the staged files of these relative paths, in this order, the record last. Throws `Error` when it
    /// could not: the folder then holds the old files again, with the new ones back in the staging folder, unless
    /// even that failed, which `Recover` mends at the next start.
    void Commit(const std::vector<std::string>& files);
    /// Finishes or undoes a commit that was interrupted. False when the journal is still there afterwards.
    bool Recover();
    /// A commit has been written and not finished.
    bool IsPending() const;

private:
    void Apply(const std::vector<std::string>& files);
    void Rollback(const std::vector<std::string>& files);
    /// Removes the journal and what the commit kept of the old files.
    void Finish();
    std::vector<std::string> ReadJournal() const;

    engine::Path folder_;
};

} // namespace tarsk
