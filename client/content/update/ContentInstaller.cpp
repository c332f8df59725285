#include "client/content/update/ContentInstaller.h"

#include "client/core/Debugger.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk {
namespace {

namespace fs = std::filesystem;
using engine::Path;

/// Also true for a dangling link, which a rename replaces like any file.
bool Present(const Path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

} // namespace

ContentInstaller::ContentInstaller(Path folder) : folder_(std::move(folder)) {}

bool ContentInstaller::IsInstallable(std::string_view relative) {
    const std::string path = engine::ReplaceAll(relative, "\\", "/");
    if (!engine::JoinInside("/", path)) return false;
    // The installer's own files start with a dot at the top.
    return !path.starts_with('.');
}

std::optional<Path> ContentInstaller::StagedPath(std::string_view relative) const {
    if (!IsInstallable(relative)) return std::nullopt;
    return engine::JoinInside(Staging(), relative);
}

bool ContentInstaller::IsPending() const {
    return Present(folder_ / kJournal);
}

void ContentInstaller::ClearStaging() {
    engine::RemoveTree(Staging());
    engine::RemoveTree(folder_ / kBackupFolder);
}

void ContentInstaller::Commit(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (!IsInstallable(file)) throw Error("{} is no path inside the content folder", file);
        // Undoing would take a file that was never staged for one that was swapped in.
        if (!Present(*StagedPath(file))) throw Error("{} has not been staged", file);
    }
    engine::Json journal = engine::Json::object();
    journal["files"] = files;
    // The moment of the commit: from here on the next start finishes it.
    engine::ReplaceFile(folder_ / kJournal, journal.dump());
    try {
        Apply(files);
    } catch (const Error& failure) {
        Debugger::LogWarning("installation failed, going back to the installed files: {}", failure.what());
        Rollback(files);
        engine::RemoveFile(folder_ / kJournal);
        throw;
    }
    Finish();
}

bool ContentInstaller::Recover() {
    if (!IsPending()) {
        ClearStaging();
        return true;
    }
    std::vector<std::string> files;
    try {
        files = ReadJournal();
        Debugger::Log("finishing an installation of {} files that was interrupted", files.size());
        Apply(files);
        Finish();
        return true;
    } catch (const Error& failure) {
        Debugger::LogWarning("an interrupted installation cannot be finished: {}", failure.what());
    }
    try {
        Rollback(files);
        engine::RemoveFile(folder_ / kJournal);
        ClearStaging();
        return true;
    } catch (const Error& failure) {
        Debugger::LogError("an interrupted installation can be neither finished nor undone: {}", failure.what());
        return false;
    }
}

std::vector<std::string> ContentInstaller::ReadJournal() const {
    const std::optional<engine::Json> journal = engine::ParseJsonObject(engine::ReadTextFile(folder_ / kJournal));
    std::vector<std::string> files;
    const auto found = journal ? journal->find("files") : engine::Json::const_iterator();
    if (!journal || found == journal->end() || !found->is_array())
        throw Error("the installation journal lists no files");
    for (const engine::Json& file : *found) {
        if (!file.is_string() || !IsInstallable(file.get<std::string>())) {
            throw Error("the installation journal lists a path outside the content folder");
        }
        files.push_back(file.get<std::string>());
    }
    return files;
}

// For each file: the old one goes aside, then the staged one takes its place. A file whose staged copy is gone has
// been swapped already, so running this again after an interruption goes on where it stopped.
void ContentInstaller::Apply(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const Path staged = *engine::JoinInside(Staging(), file);
        const Path target = *engine::JoinInside(folder_, file);
        const Path kept = *engine::JoinInside(folder_ / kBackupFolder, file);
        if (!Present(staged)) continue;
        if (Present(target) && !Present(kept)) engine::MoveFile(target, kept);
        engine::MoveFile(staged, target);
    }
}

// The reverse, last file first: a swapped file goes back to the staging folder, and the kept one returns.
void ContentInstaller::Rollback(const std::vector<std::string>& files) {
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        const Path staged = *engine::JoinInside(Staging(), *file);
        const Path target = *engine::JoinInside(folder_, *file);
        const Path kept = *engine::JoinInside(folder_ / kBackupFolder, *file);
        if (!Present(staged) && Present(target)) engine::MoveFile(target, staged);
        if (Present(kept)) engine::MoveFile(kept, target);
    }
}

void ContentInstaller::Finish() {
    engine::RemoveFile(folder_ / kJournal);
    // What is left is only the old files' copies; a failure to remove them costs space, not consistency.
    try {
        ClearStaging();
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
    }
}

} // namespace tarsk
