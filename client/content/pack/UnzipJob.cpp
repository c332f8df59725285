/*
 * Checks a zip pack against the file list it carries and installs it, on the worker thread.
 * ThreadFunction runs Validate, which writes nothing to disk and hands a Plan of archive indices
 * and paths to Extract; a null plan ends the job as kInvalidArchive. Extract opens the archive
 * again, stages and hashes the planned files one after another, and commits them together at the
 * end. The atomic counters may be read meanwhile, the result only after IsDone.
 */
#include "client/content/pack/UnzipJob.h"

#include "client/content/pack/ZipReader.h"
#include "client/content/update/ContentCheck.h"
#include "client/content/update/ContentInstaller.h"
#include "client/core/Debugger.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tarsk {
namespace {

using engine::Json;

constexpr std::string_view kRecord = "updatedfiles.txt";

/// The text of the one text asset of a list bundle.
std::optional<std::string> ListText(Bytes bytes, std::string_view name) {
    try {
        const engine::BundleFile bundle(std::move(bytes));
        for (const engine::BundleFile::Entry& entry : bundle.Entries()) {
            // An entry matches by its full name or by the last part of its path, and the first
            // match wins.
            if (engine::LastComponent(entry.name) == name || entry.name == name) {
                return std::string(engine::AsText(entry.content));
            }
        }
    } catch (const Error&) {
        // A damaged list reads as none.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

struct UnzipJob::Plan {
    /// Archive index and relative path.
    std::vector<std::pair<std::int64_t, std::string>> files;
    Json list;
    std::int64_t total = 0;
};

UnzipJob::UnzipJob(std::string zipPath, std::string outPath)
    : zipPath_(std::move(zipPath)), outPath_(std::move(outPath)), publicKey_(ContentCheck::PublicKey()) {}

UnzipJob::~UnzipJob() {
    // Joining here keeps zipPath_, the counters and the result alive until the worker has stopped
    // using them; the base destructor's own join would come after they are gone.
    Join();
}

void UnzipJob::ThreadFunction() {
    Debugger::Log("validate zip begins!");
    const std::unique_ptr<Plan> plan = Validate();
    Debugger::Log("validate zip finish!");
    if (!plan) {
        Debugger::LogWarning("zip is invalid");
        unzipResult_ = kInvalidArchive;
        return;
    }
    Debugger::Log("begin to decompress zip ");
    unzipResult_ = Extract(*plan);
    Debugger::Log("decompress result: {}", unzipResult_);
}

std::unique_ptr<UnzipJob::Plan> UnzipJob::Validate() const {
    try {
        const ZipReader archive(zipPath_);
        const auto text = [&](const std::string& name) -> std::optional<std::string> {
            const std::optional<std::int64_t> index = archive.Find(name);
            // A name absent from the archive and a bundle without that asset both give nullopt,
            // and so fail the test below.
            return index ? ListText(archive.ReadAll(*index), name) : std::nullopt;
        };
        const std::optional<std::string> listText = text("filelist");
        const std::optional<std::string> signText = text("filesign");
        if (!listText || !signText) {
            Debugger::LogWarning("the pack has no filelist or no filesign");
            return nullptr;
        }
        // The signature covers the raw text, so it is checked before the text is parsed. Without a
        // public key this step is skipped, though filesign must still be there.
        if (publicKey_ && !ContentCheck::Verify(*listText, *signText, *publicKey_)) {
            Debugger::LogWarning("the pack's filelist is not signed by its filesign");
            return nullptr;
        }
        auto planned = std::make_unique<Plan>();
        Plan& plan = *planned;
        std::optional<Json> list = engine::ParseJsonObject(*listText);
        if (!list) return nullptr;
        plan.list = std::move(*list);

        std::set<std::string> seen;
        std::optional<std::int64_t> record;
        for (std::int64_t index = 0; index < archive.Count(); ++index) {
            const ZipReader::Entry entry = archive.At(index);
            // Plain folder entries are passed over and do not enter seen, so a list that names one
            // fails below.
            if (entry.isFolder && !entry.isSpecial) continue;
            // insert answers false for a name already seen. Two entries of one path would
            // otherwise be appended to the same staged file.
            if (entry.isSpecial || !ContentInstaller::IsInstallable(entry.name) || !seen.insert(entry.name).second) {
                Debugger::LogWarning("the pack's entry {} is no file inside the folder", entry.name);
                return nullptr;
            }
            if (entry.name == kRecord) {
                // Held back so that it is planned after the other files, and checked only once the
                // list and the archive agree.
                record = index;
                continue;
            }
            if (entry.name == "filelist" || entry.name == "filesign") {
                plan.files.emplace_back(index, entry.name);
                plan.total += entry.size;
                continue;
            }
            const auto listed = plan.list.find(entry.name);
            if (listed == plan.list.end() || ContentCheck::Size(*listed) != entry.size) {
                Debugger::LogWarning("the pack's entry {} is not in its list as it is", entry.name);
                return nullptr;
            }
            plan.files.emplace_back(index, entry.name);
            plan.total += entry.size;
        }
        // The loop above showed that the archive's content files are listed; this shows the
        // reverse, so the two name the same files.
        for (const auto& item : plan.list.items()) {
            if (!seen.contains(item.key())) {
                Debugger::LogWarning("the pack lacks its listed file {}", item.key());
                return nullptr;
            }
        }
        if (record) {
            // The record may name only what the signed list names, as the list names it.
            const std::optional<Json> named = engine::ParseJsonObject(engine::ToText(archive.ReadAll(*record)));
            if (!named) return nullptr;
            for (const auto& [path, value] : named->items()) {
                if (path == "filelist" || path == "filesign") continue;
                const auto listed = plan.list.find(path);
                if (listed == plan.list.end() || *listed != value) {
                    Debugger::LogWarning("the pack's record names {} unlike its list", path);
                    return nullptr;
                }
            }
            plan.files.emplace_back(*record, std::string(kRecord));
        }
        return planned;
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
        return nullptr;
    }
}

int UnzipJob::Extract(const Plan& plan) {
    ContentInstaller installer(outPath_);
    try {
        installer.Recover();
        // FileAppender writes after whatever a file already holds, so leftovers in the staging
        // folder have to go before the first file is opened.
        installer.ClearStaging();
        // The plan's indices come from Validate's own opening of zipPath_, so the archive must
        // stay unchanged between the two.
        const ZipReader archive(zipPath_);
        std::int64_t done = 0;
        std::vector<std::string> files;
        for (const auto& [index, path] : plan.files) {
            const std::optional<engine::Path> target = installer.StagedPath(path);
            engine::FileAppender file(*target);
            const auto listed = plan.list.find(path);
            const std::optional<std::string> digest =
                listed != plan.list.end() ? ContentCheck::DigestOf(*listed) : std::nullopt;
            ContentCheck::Hasher hasher;
            archive.Read(index, [&](ByteView piece) {
                // Returning false makes Read stop quietly in mid-file, so the abort is tested
                // again after the call.
                if (IsAborted()) return false;
                file.Write(piece);
                hasher.Update(piece);
                done += static_cast<std::int64_t>(piece.size());
                // Multiplying first keeps the fraction: 3,000,000 of 12,000,000 bytes give 2500,
                // by way of 30,000,000,000, which needs the 64-bit done.
                progress_ = plan.total > 0 ? static_cast<int>(done * 10000 / plan.total) : 0;
                return true;
            });
            if (IsAborted()) return -2;
            file.Flush();
            if (digest && hasher.Finish() != *digest) {
                Debugger::LogWarning("the pack's file {} does not match its digest", path);
                installer.ClearStaging();
                return kInvalidArchive;
            }
            files.push_back(path);
            ++progress2_;
        }
        // The abort flag is last looked at after the final file has been read; from here on the
        // installation runs through.
        installer.Commit(files);
        progress_ = 10000;
        return 1;
    } catch (const Error& failure) {
        Debugger::LogWarning("{}", failure.what());
        try {
            installer.ClearStaging();
        } catch (const Error& leftOver) {
            // The next installation clears it again; the failure that matters is the one above.
            Debugger::LogWarning("{}", leftOver.what());
        }
        // Damaged data is the archive's fault; anything else is the disk's.
        return std::string_view(failure.what()).find("is damaged") != std::string_view::npos ? kInvalidArchive : -1;
    }
}

} // namespace tarsk
