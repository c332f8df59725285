/*
 * Finds, downloads and installs new content. CheckUpdate fetches the server's "filesign" and, when
 * that differs from the local one, "filelist", and collects the entries whose marks differ.
 * BeginHotUpdate then runs a routine that downloads those files one by one into a temporary
 * folder, and Install hands them to ContentInstaller together with the two server lists and a new
 * record. Init has to come first, since it finishes an interrupted installation and loads the
 * record. Results reach the caller as a number and a size in megabytes, with negative numbers for
 * failures.
 */
#include "client/content/update/UpdateManager.h"

#include "client/content/BundleUtils.h"
#include "client/content/update/ContentCheck.h"
#include "client/content/update/ContentInstaller.h"
#include "client/core/Debugger.h"
#include "client/core/FileUtils.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/core/native/PlatformPlugin.h"
#include "client/ui/UIManager.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tarsk {
namespace {

using engine::Json;
using engine::Path;

/// The check looks at no more of the bundle signature than this.
constexpr std::size_t kSignaturePrefix = 5;
constexpr float kListTimeout = 10;
// Counted per file, because HotUpdate sets its counter back after each success: the third failure
// of the same file ends the run.
constexpr int kAttempts = 3;

// The length is tested first, since taking the first bytes of a shorter body would run past its
// end. This turns away an error page before anything tries to open it as a bundle.
bool HasBundleSignature(const Bytes& bytes) {
    const std::string_view signature = engine::BundleFile::kSignature.substr(0, kSignaturePrefix);
    return bytes.size() >= signature.size() && engine::AsText(ByteView(bytes).first(signature.size())) == signature;
}

/// A JSON object whose every member is an entry with a size.
bool IsListOfEntries(const Json& list) {
    // CheckUpdateCount and HotUpdate use an entry's size without testing for it, which holds only
    // because each list passes here first. An empty object passes as well and means nothing to
    // fetch.
    if (!list.is_object()) return false;
    for (const Json& entry : list) {
        if (!ContentCheck::Size(entry)) return false;
    }
    return true;
}

/// Two version marks match when they are equal values of the same kind.
bool SameMark(const Json& local, const Json& server) {
    // The type is compared too because the JSON library holds 1 and 1.0 to be equal; here they
    // differ, and the file is fetched again. Size and digest play no part.
    if (!local.is_array() || local.empty() || !server.is_array() || server.empty()) return false;
    return local[0].type() == server[0].type() && local[0] == server[0];
}

// Returns at once with the request under way; the calling routines wait for IsDone and hold the
// shared pointer meanwhile. The timeout is set before sending.
std::shared_ptr<engine::WebRequest> Get(const std::string& uri, float timeout) {
    auto request = std::make_shared<engine::WebRequest>(uri);
    request->timeout = timeout;
    request->Send();
    return request;
}

} // namespace

// Three objects from path to entry: what is still to fetch, what lies fetched in the temporary
// folder, and what is installed. A file's entry moves from the first to the second when it is
// written, and into the third when the installation succeeds.
struct UpdateManager::Lists {
    engine::Json updateFilelist = engine::Json::object();
    engine::Json tmpFilelist = engine::Json::object();
    engine::Json updatedFilelist = engine::Json::object();
};

UpdateManager::UpdateManager() : lists_(std::make_unique<Lists>()) {}

// Defaulted here, below Lists, because deleting through the unique_ptr needs the complete type.
UpdateManager::~UpdateManager() = default;

void UpdateManager::ClearUpdatedList() {
    lists_->updatedFilelist = Json::object();
}

std::size_t UpdateManager::PendingCount() const {
    return lists_->updateFilelist.size();
}

// Paths are appended directly to this base, so "host/content" and "host/content/" must both end up
// with a single slash.
void UpdateManager::SetUpdateUri(const std::string& uri) {
    updateUri_ = uri.ends_with('/') ? uri : uri + "/";
}

std::string UpdateManager::TempPath() {
    return BundleUtils::TempCachePath() + "update/";
}

// Only spaces are escaped: "ui/main menu" becomes "ui/main%20menu". Other characters go out as the
// list has them.
std::string UpdateManager::EscapedUri(const std::string& base, const std::string& path) {
    return base + engine::ReplaceAll(path, " ", "%20");
}

// 5242880 bytes give 5, while 1000 bytes would give about 0.00095 and are raised to 0.01. Zero is
// raised as well, so a check that finds no files reports 0 with 0.01.
float UpdateManager::ConvertToMBSize(int size) {
    const float megabytes = static_cast<float>(size) * (1.0f / 1024) * (1.0f / 1024);
    return megabytes < 0.01f ? 0.01f : megabytes;
}

void UpdateManager::Init(Callback callback) {
    Debugger::Log("UpdateManager Init");
    FileUtils::MakeSureDirExist(TempPath());
    // An installation that was committed before a kill is finished before anything reads the record.
    try {
        ContentInstaller(BundleUtils::UpdateDataPath()).Recover();
    } catch (const Error& failure) {
        // A failed recovery is only logged; loading the record goes ahead.
        Debugger::LogError("{}", failure.what());
    }
    BundleUtils::LoadFile2Table(BundleUtils::UpdateDataPath() + std::string(updatedFilelistName),
                                lists_->updatedFilelist);
    if (callback) callback();
}

bool UpdateManager::Exist(const std::string& path) const {
    return lists_->updatedFilelist.contains(path);
}

// The total must be reset together with the pending list, because CheckUpdateCount adds to it
// rather than setting it. The record of installed files stays.
void UpdateManager::ClearUpdateTemp() {
    svrFilesignBytes_.clear();
    svrFilelistBytes_.clear();
    lists_->updateFilelist = Json::object();
    lists_->tmpFilelist = Json::object();
    updateFileSize_ = 0;
}

// `opened` tells two kinds of none apart: false when the bytes are no bundle, true when the bundle
// holds no readable text of that name. CheckUpdate answers -3 for the first and -4 for the second.
std::optional<std::string> UpdateManager::ListText(const Bytes& bytes, const std::string& name, bool& opened) {
    opened = false;
    engine::Bundle* bundle = nullptr;
    try {
        bundle = &engine::Bundle::Open(bytes, name);
    } catch (const Error&) {
        return std::nullopt;
    }
    opened = true;
    std::optional<std::string> text;
    try {
        if (auto* asset = bundle->LoadAs<engine::TextAsset>(name)) text = asset->Text();
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
    }
    // By now the text is in a string of its own, so the bundle can go.
    bundle->Unload(true);
    return text;
}

// Answers with the number of files to fetch, or 0 when there is nothing to do, hot updates are off
// or an update is running. -1 to -4 are failures of "filesign", -5 to -8 those of "filelist" from
// CheckList.
void UpdateManager::CheckUpdate(CallbackIntFloat callback) {
    const auto answer = [callback](int count, float size) {
        if (callback) callback(count, size);
    };
    if (!BundleUtils::isHotUpdate() || isUpdating_) return answer(0, 0);
    // Files left from an earlier check are reported again without asking the server. Running the
    // comparison once more would add their sizes to the total a second time.
    if (!lists_->updateFilelist.empty()) {
        return answer(static_cast<int>(lists_->updateFilelist.size()),
                      ConvertToMBSize(static_cast<int>(updateFileSize_)));
    }
    const std::string signUri = updateUri_ + "filesign";
    Debugger::Log("UpdateManager svrFilesignUrl: {}", signUri);
    // The load does not keep the manager alive. If it is gone when the bytes arrive, the callback
    // is not called at all.
    const std::weak_ptr<UpdateManager> weak = weak_from_this();
    WWWLoadBytes(signUri, kListTimeout, [weak, answer, callback](const std::optional<Bytes>& bytes) {
        const std::shared_ptr<UpdateManager> self = weak.lock();
        if (!self) return;
        if (!bytes) {
            Debugger::Log("UpdateManager filesign bytes is null");
            return answer(-1, 0);
        }
        if (!HasBundleSignature(*bytes)) {
            Debugger::Log("filesign non exist!");
            return answer(-2, 0);
        }
        // Kept as received, since Install writes these bytes, not the text inside them, into the
        // staging folder.
        self->svrFilesignBytes_ = *bytes;
        bool opened = false;
        const std::optional<std::string> signText = ListText(*bytes, "filesign", opened);
        if (!opened) {
            Debugger::Log("UpdateManager filesign bytes error!  len:{}", bytes->size());
            return answer(-3, 0);
        }
        if (!signText || signText->empty()) {
            Debugger::Log("UpdateManager svrFilesign null");
            return answer(-4, 0);
        }
        // An equal signature stands for an unchanged list, which saves the second download. The
        // texts are compared, not the bundles around them.
        if (signText == FileUtils::ReadAssetText("filesign")) {
            Debugger::Log("UpdateManager filesign equal!");
            return answer(0, 0);
        }
        const std::string listUri = self->updateUri_ + "filelist";
        Debugger::Log("UpdateManager svrFilelistUrl: {}", listUri);
        // The signature text is copied into the callback because the local one ends long before
        // the second load does.
        WWWLoadBytes(listUri, kListTimeout, [weak, signText = *signText, callback](const std::optional<Bytes>& list) {
            if (const std::shared_ptr<UpdateManager> manager = weak.lock())
                manager->CheckList(list, signText, callback);
        });
    });
}

void UpdateManager::CheckList(const std::optional<Bytes>& bytes, const std::string& signText,
                              const CallbackIntFloat& callback) {
    const auto answer = [&callback](int count, float size) {
        if (callback) callback(count, size);
    };
    if (!bytes) {
        Debugger::Log("UpdateManager filelist bytes is null");
        return answer(-5, 0);
    }
    if (!HasBundleSignature(*bytes)) {
        Debugger::Log("filelist non exist!");
        return answer(-6, 0);
    }
    svrFilelistBytes_ = *bytes;
    bool opened = false;
    const std::optional<std::string> listText = ListText(*bytes, "filelist", opened);
    if (!opened) {
        Debugger::Log("UpdateManager filelist bytes error!  len:{}", bytes->size());
        return answer(-7, 0);
    }
    // Without a key in the settings this step is skipped. With one, a list without text fails too.
    // The signature covers the exact text, so it is checked before parsing.
    if (const std::optional<std::string> key = ContentCheck::PublicKey();
        key && !(listText && ContentCheck::Verify(*listText, signText, *key))) {
        // A list that its signature does not sign could come from anyone.
        Debugger::LogWarning("UpdateManager filelist is not signed by filesign");
        // The bytes were stored before this check. Clearing them keeps the refused list out of an
        // installation, since Install stops when either server list is empty.
        svrFilelistBytes_.clear();
        return answer(-7, 0);
    }
    const std::optional<Json> list = listText ? engine::ParseJsonObject(*listText) : std::nullopt;
    if (!listText || listText->empty() || !list || !IsListOfEntries(*list)) {
        Debugger::Log("UpdateManager svrFilelistStr null");
        svrFilelistBytes_.clear();
        return answer(-8, 0);
    }
    CheckUpdateCount(*list, callback);
}

// Picks the entries that are new or whose mark has changed. With local marks a=1, b=1 and server
// marks a=2, b=1, c=1, it takes a and c and adds up their sizes. Files that only the local list
// names are left alone.
void UpdateManager::CheckUpdateCount(const Json& serverList, const CallbackIntFloat& callback) {
    const Json local = LoadLocalFilelist();
    for (const auto& [path, entry] : serverList.items()) {
        const auto found = local.find(path);
        if (found != local.end() && SameMark(*found, entry)) continue;
        lists_->updateFilelist[path] = entry;
        updateFileSize_ += *ContentCheck::Size(entry);
    }
    Debugger::Log("UpdateManager updateFilelist.Count:{}", lists_->updateFilelist.size());
    if (callback) {
        callback(static_cast<int>(lists_->updateFilelist.size()), ConvertToMBSize(static_cast<int>(updateFileSize_)));
    }
}

// Returns the list from the assets, overlaid with what an earlier run has already fetched, and as
// a side effect trims tmpFilelist to the fetched files that still match.
Json UpdateManager::LoadLocalFilelist() {
    Json local = Json::object();
    if (const std::optional<std::string> text = FileUtils::ReadAssetText("filelist")) {
        // An unreadable list counts as empty: everything is fetched again, which is slow but sound.
        if (std::optional<Json> parsed = engine::ParseJsonObject(*text)) local = std::move(*parsed);
    }
    BundleUtils::LoadFile2Table(TempPath() + std::string(tempFilelistName), lists_->tmpFilelist);
    // A file fetched by an interrupted run counts as present only while it still matches what it was fetched as.
    Json fetched = Json::object();
    for (const auto& [path, entry] : lists_->tmpFilelist.items()) {
        const std::optional<Path> file = engine::JoinInside(TempPath(), path);
        // Install dereferences the staged path of each entry kept here, so a path that cannot be
        // installed has to drop out now.
        if (file && ContentInstaller::IsInstallable(path) && ContentCheck::FileMatches(entry, *file)) {
            // The fetched entry replaces the asset one. If the server still lists the same mark,
            // the file is not asked for again; if the server has moved on, the marks differ and it
            // is.
            local[path] = entry;
            fetched[path] = entry;
        }
    }
    lists_->tmpFilelist = std::move(fetched);
    return local;
}

// Lets a later run resume. The list on disk may lag behind the folder, since a file it does not
// name is merely fetched again. An empty list writes nothing and leaves an existing file as it is.
void UpdateManager::SaveTempFilelist() {
    if (lists_->tmpFilelist.empty()) return;
    FileUtils::Write(TempPath() + std::string(tempFilelistName), std::optional(lists_->tmpFilelist.dump()),
                     FileUtils::FileMode::Create);
}

// The flag drops before the callback runs, so the callback may start another check. Only 100
// clears the pending list; after a failure the remaining entries stay for the next run. `size` is
// a copy, which matters because ClearUpdateTemp zeroes the total that HotUpdate passes in.
void UpdateManager::EndCallback(int code, std::int64_t size) {
    isUpdating_ = false;
    if (code == 100) ClearUpdateTemp();
    if (progressFunc_) progressFunc_(code, ConvertToMBSize(static_cast<int>(size)));
}

void UpdateManager::BeginHotUpdate(CallbackIntFloat callback) {
    isUpdating_ = true;
    progressFunc_ = std::move(callback);
    GameManager* boot = ioo::gameManager();
    // With nothing to run the update on, or updates switched off, the caller hears 100 at once and
    // can go on as after a finished update.
    if (!BundleUtils::isHotUpdate() || !boot) return EndCallback(100, 0);
    boot->StartRoutine(HotUpdate());
}

// Reports 0 to 99 while files arrive and 100 once installed. Failures are -1 for a file that used
// up its attempts, -3 for a path or write that failed, -4 for the installation, and the negated
// status for an HTTP refusal.
Routine UpdateManager::HotUpdate() {
    // The routine lives on the boot object, which may outlast a manager that a script made.
    const std::shared_ptr<UpdateManager> self = shared_from_this();
    int attempts = 0;
    std::int64_t completed = 0;
    const std::size_t count = lists_->updateFilelist.size();
    Debugger::Log("UpdateManager HotUpdate count: {}", count);
    std::vector<std::string> paths;
    // The keys are copied because the loop erases each finished file from the list they come from.
    for (const auto& item : lists_->updateFilelist.items()) paths.push_back(item.key());

    // The index moves on only after a file has been written, so `continue` asks for the same file
    // again.
    for (std::size_t index = 0; index < count;) {
        const std::string& path = paths[index];
        // A copy, as the entry is still needed for its size after the erase below.
        const Json entry = lists_->updateFilelist[path];
        Debugger::Log("UpdateManager begin download {0}: {1}", index, path);
        // A path that would be written outside the folder, or over the lists and the record, is a failed write, and
        // not even asked for.
        if (!ContentInstaller::IsInstallable(path) || path == tempFilelistName || path == updatedFilelistName ||
            path == "filesign" || path == "filelist") {
            Debugger::LogWarning("update file:{0} lies outside the update folder", path);
            SaveTempFilelist();
            EndCallback(-3, 0);
            co_return;
        }
        const std::string uri = EscapedUri(updateUri_, path);
        const std::shared_ptr<engine::WebRequest> request = Get(uri, 0);
        co_await Wait::Until([&] { return request->IsDone(); });

        const std::optional<std::string>& error = request->ErrorText();
        const Bytes& body = request->Body();
        const int status = request->ResponseCode();
        const bool failed = error || body.empty();
        // A status such as 404 that comes with a body and no error ends the run at once with -404.
        // The same status with an empty body counts as a failed attempt and is tried again.
        if (!failed && status >= 300) {
            Debugger::LogWarning("update file:{0} responseCode:{1}", path, status);
            SaveTempFilelist();
            EndCallback(-status, 0);
            co_return;
        }
        // A body that is not what the list promised is a failed attempt like a cut connection.
        const bool wrong = !failed && !ContentCheck::Matches(entry, body);
        if (failed || wrong) {
            Debugger::LogWarning("update file:{0}  error:{1}  url:{2}", path,
                                 wrong ? "size or digest differs from the list" : error.value_or("bytes null"), uri);
            if (++attempts >= kAttempts) {
                SaveTempFilelist();
                EndCallback(-1, 0);
                co_return;
            }
            continue;
        }
        const std::optional<Path> target =
            ContentInstaller::IsInstallable(path) ? engine::JoinInside(TempPath(), path) : std::nullopt;
        bool written = false;
        if (target && *target != Path(TempPath() + std::string(tempFilelistName))) {
            try {
                engine::ReplaceFile(*target, body);
                written = true;
            } catch (const Error& failure) {
                Debugger::LogWarning("{}", failure.what());
            }
        } else {
            Debugger::LogWarning("update file:{0} lies outside the update folder", path);
        }
        if (!written) {
            SaveTempFilelist();
            EndCallback(-3, 0);
            co_return;
        }
        // Recorded only once the file is in place, so a run that stops at any file leaves both
        // lists true to the folder.
        lists_->tmpFilelist[path] = entry;
        lists_->updateFilelist.erase(path);

        completed += *ContentCheck::Size(entry);
        ++index;
        // 100 means installed, so the running reports stop short of it; a total of nothing counts files instead.
        const float share = updateFileSize_ > 0
                                ? static_cast<float>(completed) * 100.0f / static_cast<float>(updateFileSize_)
                                : static_cast<float>(index) * 100.0f / static_cast<float>(count);
        const int percent = std::min(99, static_cast<int>(std::floor(share)));
        // Saving at multiples of 5 limits the disk writes: 3 of 12 MB gives 25 and saves, 26 does
        // not.
        if (percent % 5 == 0) SaveTempFilelist();
        if (progressFunc_) progressFunc_(percent, ConvertToMBSize(static_cast<int>(completed)));
        attempts = 0;
    }
    Debugger::Log("UpdateManager HotUpdate download finished!");
    // The last file usually ends at 99, which is no multiple of 5, so the loop has not saved it
    // yet.
    SaveTempFilelist();
    if (!Install()) {
        EndCallback(-4, updateFileSize_);
        co_return;
    }
    PlatformPlugin::SkipBackupDir(BundleUtils::UpdateDataPath());
    Debugger::Log("UpdateManager HotUpdate finished!");
    EndCallback(100, updateFileSize_);
}

// Moves the fetched files into the staging folder, adds the server lists and the new record, and
// commits everything as one step. False means the update was not installed.
bool UpdateManager::Install() {
    if (svrFilesignBytes_.empty() || svrFilelistBytes_.empty()) {
        Debugger::LogWarning("UpdateManager HotUpdate has no server lists to install");
        return false;
    }
    ContentInstaller installer(BundleUtils::UpdateDataPath());
    std::vector<std::string> files;
    std::vector<std::pair<Path, Path>> moved;
    // A failure before the commit gives the fetched files back to the temporary folder for the next attempt.
    const auto giveBack = [&] {
        for (const auto& [from, to] : moved) {
            try {
                // After a failed commit a file may not be back in the staging folder; such a file
                // is passed over.
                if (std::filesystem::exists(to)) engine::MoveFile(to, from);
            } catch (const Error& failure) {
                Debugger::LogWarning("{}", failure.what());
            }
        }
    };
    // Built as a copy, so that the record in memory keeps describing the installed files until the
    // commit has succeeded.
    Json record = lists_->updatedFilelist;
    record["filesign"] = "1";
    record["filelist"] = "1";
    try {
        installer.ClearStaging();
        for (const auto& [path, entry] : lists_->tmpFilelist.items()) {
            const Path fetched = *engine::JoinInside(TempPath(), path);
            // Checked again: the temporary folder is the cache, which anything may have touched.
            if (!ContentCheck::FileMatches(entry, fetched)) throw Error("{} no longer matches its entry", path);
            // Always has a value: LoadLocalFilelist and HotUpdate, which fill this list, let in
            // only installable paths.
            const Path staged = *installer.StagedPath(path);
            engine::MoveFile(fetched, staged);
            // Noted after the move, so that giveBack handles only files that really left the
            // temporary folder.
            moved.emplace_back(fetched, staged);
            files.push_back(path);
            record[path] = entry;
        }
        engine::ReplaceFile(*installer.StagedPath("filesign"), svrFilesignBytes_);
        engine::ReplaceFile(*installer.StagedPath("filelist"), svrFilelistBytes_);
        engine::ReplaceFile(*installer.StagedPath(updatedFilelistName), record.dump());
        // The installer swaps files in this order, which puts the record after everything it
        // names.
        files.insert(files.end(), {"filesign", "filelist", std::string(updatedFilelistName)});
        installer.Commit(files);
    } catch (const Error& failure) {
        Debugger::LogWarning("UpdateManager HotUpdate install failed: {}", failure.what());
        // Has to run before the staging folder is cleared, which would delete the fetched files
        // and force a new download.
        giveBack();
        try {
            installer.ClearStaging();
        } catch (const Error& leftOver) {
            // The next update clears it again; the failure that matters is the one above.
            Debugger::LogWarning("UpdateManager HotUpdate staging left behind: {}", leftOver.what());
        }
        return false;
    }
    lists_->updatedFilelist = std::move(record);
    lists_->tmpFilelist = Json::object();
    try {
        // The temporary list goes with the folder, as its files have moved out. The empty folder
        // is made again for the next download.
        engine::RemoveTree(TempPath());
        engine::MakeFolders(TempPath());
    } catch (const Error& failure) {
        // Installed all the same; the leftovers are only the cache.
        Debugger::LogWarning("{}", failure.what());
    }
    return true;
}

void UpdateManager::WWWLoadBytes(const std::string& uri, float timeout, CallbackBytes callback) {
    GameManager* boot = ioo::gameManager();
    if (!boot) {
        if (callback) callback(std::nullopt);
        return;
    }
    boot->StartRoutine(WWWLoadBytesAsync(uri, timeout, std::move(callback)));
}

// The strings are taken by value because the routine runs on after the caller's own have gone.
Routine UpdateManager::WWWLoadBytesAsync(std::string uri, float timeout, CallbackBytes callback) {
    if (UIManager* ui = ioo::uiManager()) ui->ShowLoading(0);
    const std::shared_ptr<engine::WebRequest> request = Get(uri, timeout);
    co_await Wait::Until([&] { return request->IsDone(); });
    // Looked up afresh, since the UI may have gone or changed during the wait.
    if (UIManager* ui = ioo::uiManager()) ui->HideLoading();

    std::optional<std::string> message;
    std::optional<Bytes> result;
    if (request->ErrorText()) {
        message = fmt::format("WWWLoadBytesAsync file:{0}  error:{1}", uri, *request->ErrorText());
    } else if (request->Body().empty()) {
        message = fmt::format("WWWLoadBytesAsync file:{0}  bytes null", uri);
    } else if (request->ResponseCode() >= 300) {
        // Without this an error page with a body would be handed on as a list. All three failures
        // reach the callback as none.
        message = fmt::format("WWWLoadBytesAsync file:{0}  http responseCode:{1}", uri, request->ResponseCode());
    } else {
        result = request->Body();
    }
    if (message) {
        if (uri.starts_with("http")) {
            Debugger::LogWarning("{}", *message);
        } else {
            Debugger::LogError("{}", *message);
        }
    }
    if (callback) callback(result);
}

void UpdateManager::TestDownload(const std::string& uri) {
    if (GameManager* boot = ioo::gameManager()) boot->StartRoutine(TestDownloadAsync(uri));
}

// Saves one file outside the update folder, with no list to check it against.
Routine UpdateManager::TestDownloadAsync(std::string uri) {
    const std::string escaped = engine::ReplaceAll(uri, " ", "%20");
    const std::shared_ptr<engine::WebRequest> request = Get(escaped, 0);
    co_await Wait::Until([&] { return request->IsDone(); });
    if (request->ErrorText() || request->Body().empty()) {
        Debugger::LogWarning("update file:{0}  error:{1}", escaped, request->ErrorText().value_or("bytes null"));
        co_return;
    }
    // The query is cut off first: "packs/a.bin?v=2" is saved as "a.bin". Spaces were escaped
    // before this, so "my file.bin" is stored as "my%20file.bin".
    const std::string name(engine::LastComponent(escaped.substr(0, escaped.find('?'))));
    const std::optional<Path> target = engine::JoinInside(BundleUtils::TempCachePath() + "test/", name);
    if (!target) {
        Debugger::LogWarning("update file:{0}  error:{1}", escaped, "no file name");
        co_return;
    }
    FileUtils::Write(target->string(), std::optional(request->Body()), FileUtils::FileMode::Create);
}

} // namespace tarsk
