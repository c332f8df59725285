#pragma once

#include "client/core/Callbacks.h"
#include "engine/base/Json.h"

#include <memory>

namespace tarsk {

/// The hot update: brings the content files up to the update server's version between releases, one changed file at
/// a time, into the update folder, whose record "updatedfiles.txt" makes the bundle paths prefer them. The scripts
/// set the server, ask `CheckUpdate` what differs, run `BeginHotUpdate` and show its progress.
///
/// Nothing downloaded is used unchecked: each file must match its list entry, and with a public key in the settings
/// the list must be signed. The files of a run go in together with the record, or not at all (`ContentInstaller`);
/// `Init` finishes an installation that a kill interrupted. The one instance is made by the boot chain and ends with
/// the application; its routines run on the boot object. Main thread only.
class UpdateManager final : public Shared<UpdateManager>, public std::enable_shared_from_this<UpdateManager> {
public:
    /// A count, a percent or a negative result, and a size in megabytes.
    using CallbackIntFloat = Delegate<"UpdateManager.CallbackIntFloat", void(int count, float size)>;

    static constexpr std::string_view tempFilelistName = "filelist_tmp.txt";
    static constexpr std::string_view updatedFilelistName = "updatedfiles.txt";

    UpdateManager();
    ~UpdateManager();

    static const std::shared_ptr<UpdateManager>& Instance() { return Shared<UpdateManager>::Instance(); }

    /// Ends in "/".
    const std::string& UpdateUri() const { return updateUri_; }
    void SetUpdateUri(const std::string& uri);
    bool IsUpdating() const { return isUpdating_; }

    /// Makes the temporary folder, finishes or undoes an interrupted installation, reads the record, and calls
    /// `callback` at once.
    void Init(Callback callback);
    /// Whether the record names exactly this path.
    bool Exist(const std::string& path) const;
    /// Answers once: 0 when nothing is to be done, the number of files that differ and their size, or -1 to -8
    /// for a list that could not be had, or was no list (-7 also for one that its signature does not sign).
    void CheckUpdate(CallbackIntFloat callback);
    /// Reports a percent up to 99 and the megabytes done after each file, then 100 once everything is installed,
    /// or a negative result: -1 a file failed three times, minus the HTTP status, -3 a file could not be written,
    /// -4 the installation failed and the old content stays.
    void BeginHotUpdate(CallbackIntFloat callback);
    /// A development aid: fetches one address, on the boot object, into "test/" under the temporary cache folder.
    static void TestDownload(const std::string& uri);
    /// At least 0.01.
    static float ConvertToMBSize(int size);
    /// Forgets what the last check found and what was fetched; touches no file.
    void ClearUpdateTemp();
    void ClearUpdatedList();

    /// The files fetched and waiting to be installed, for the tests of a restart.
    std::size_t PendingCount() const;

    static void Describe(auto& type) {
        type.Class("UpdateManager");
        type.Constructor(Taking<>);
        type.StaticMethod("Instance", &UpdateManager::Instance);
        type.Property("UpdateUri", &UpdateManager::UpdateUri, &UpdateManager::SetUpdateUri);
        type.Property("IsUpdating", &UpdateManager::IsUpdating);
        type.Method("Init", &UpdateManager::Init);
        type.Method("Exist", &UpdateManager::Exist);
        type.Method("CheckUpdate", &UpdateManager::CheckUpdate);
        type.Method("BeginHotUpdate", &UpdateManager::BeginHotUpdate);
        type.StaticMethod("TestDownload", &UpdateManager::TestDownload);
        type.StaticMethod("ConvertToMBSize", &UpdateManager::ConvertToMBSize);
        type.Method("ClearUpdateTemp", &UpdateManager::ClearUpdateTemp);
        type.Method("ClearUpdatedList", &UpdateManager::ClearUpdatedList);
    }

private:
    /// The lists, as JSON objects.
    struct Lists;
    static std::string TempPath();
    static std::string EscapedUri(const std::string& base, const std::string& path);

    /// The check after the two lists have arrived.
    void CheckUpdateCount(const engine::Json& serverList, const CallbackIntFloat& callback);
    engine::Json LoadLocalFilelist();
    void SaveTempFilelist();
    void EndCallback(int code, std::int64_t size);
    Routine HotUpdate();
    /// Swaps the fetched files, the two lists and the record in together. False when it could not.
    bool Install();
    void CheckList(const std::optional<Bytes>& bytes, const std::string& signText, const CallbackIntFloat& callback);

    static Routine TestDownloadAsync(std::string uri);
    static void WWWLoadBytes(const std::string& uri, float timeout, CallbackBytes callback);
    static Routine WWWLoadBytesAsync(std::string uri, float timeout, CallbackBytes callback);
    /// The text asset of that name in a list bundle; none for bytes that are no such bundle.
    static std::optional<std::string> ListText(const Bytes& bytes, const std::string& name, bool& opened);

    std::string updateUri_;
    bool isUpdating_ = false;
    CallbackIntFloat progressFunc_;
    Bytes svrFilesignBytes_;
    Bytes svrFilelistBytes_;
    std::int64_t updateFileSize_ = 0;
    std::unique_ptr<Lists> lists_;
};

} // namespace tarsk
