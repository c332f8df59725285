/*
 * Reads paths and sizes from the text fields of a panel, hands them to the download manager and
 * shows the progress as percentages in the panel's labels. The handlers keep no state: each looks
 * up the manager and reads its fields afresh, so an edit counts from the next press. Without a
 * manager nothing is started, stopped or deleted. Awake runs the manager's Init before Start asks
 * it how many bytes are on disk.
 */
#include "client/content/download/TestDownload.h"

#include "client/content/download/DownloadManager.h"
#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/toolkit/InputField.h"
#include "engine/toolkit/Label.h"

#include <charconv>

namespace tarsk {
namespace {

// The path of a field below this component's object: row 2 and "input" give "obj2/input".
std::string Row(int row, std::string_view field) {
    return fmt::format("obj{}/{}", row, field);
}

// Stops at the first character that is not a digit, so "12ab" gives 12. Empty text, a leading
// space or a number too large for an int leaves 0.
int ParseSize(const std::string& text) {
    int size = 0;
    std::from_chars(text.data(), text.data() + text.size(), size);
    return size;
}

} // namespace

void TestDownload::Awake() {
    if (DownloadManager* downloads = ioo::downloadManager()) downloads->Init();
}

void TestDownload::Start() {
    DownloadManager* downloads = ioo::downloadManager();
    if (!downloads) return;
    downloads->SetUpdateUri(engine::Settings::Current().Text(kServerSetting, "http://127.0.0.1:7402/download/"));
    for (int row = 1; row <= 2; ++row) {
        const int size = ParseSize(Text(Row(row, "inputSize")));
        const std::int64_t done = downloads->GetDownloadedSize(Text(Row(row, "input")));
        // With 512 of 2048 bytes on disk this shows 25. A size of 0, which is also what unreadable
        // text gives, must not reach the division.
        SetProgress(row, size > 0 ? static_cast<float>(done) * 100.0f / static_cast<float>(size) : 0);
    }
}

// A missing object or a missing input field reads as empty text, so callers need no check of their
// own.
std::string TestDownload::Text(const std::string& path) const {
    const SceneObject* object = Owner().Child(path);
    const auto* field = object ? object->GetComponent<toolkit::InputField>() : nullptr;
    return field ? field->Value() : "";
}

void TestDownload::SetProgress(int row, float percent) {
    SceneObject* object = Owner().Child(Row(row, "lblProgress"));
    if (auto* label = object ? object->GetComponent<toolkit::Label>() : nullptr) {
        label->SetText(fmt::format("{:.2f}%", percent));
    }
}

void TestDownload::Down(int row) {
    DownloadManager* downloads = ioo::downloadManager();
    if (!downloads) return;
    const std::string path = Text(Row(row, "input"));
    engine::Log::Info("DownLoad {}", path);
    // Progress arrives as a fraction and is shown times 100. That callback holds this panel, which
    // the download may outlive, hence its tie to the panel's life; the others capture nothing.
    downloads->StartDownload(
        path, ParseSize(Text(Row(row, "inputSize"))),
        [](const std::string& file, int size) { engine::Log::Info("File:{}, Size:{}", file, size); },
        WhileAlive(this, [this, row](const std::string&, float progress) { SetProgress(row, progress * 100); }),
        [](const std::string&, int, const std::string&) {},
        [](const std::string& file) { engine::Log::Info("Download Complete:{}", file); });
}

void TestDownload::Stop(int row) {
    if (DownloadManager* downloads = ioo::downloadManager()) downloads->StopDownload(Text(Row(row, "input")));
}

void TestDownload::Delete(int row) {
    if (DownloadManager* downloads = ioo::downloadManager()) downloads->DeleteDownload(Text(Row(row, "input")));
    SetProgress(row, 0);
}

void TestDownload::OnButtonDownAll() {
    DownloadManager* downloads = ioo::downloadManager();
    if (!downloads) return;
    for (const std::string& path : downloads->ListedPaths()) {
        downloads->StartDownload(path, downloads->GetSizeByDependency(path), {}, {}, {},
                                 [](const std::string& file) { engine::Log::Info("Download Complete:{}", file); });
    }
}

void TestDownload::OnButtonCheck() {
    const SceneObject* object = Owner().Child("check/input");
    const auto* field = object ? object->GetComponent<toolkit::InputField>() : nullptr;
    const std::string path = field ? field->Value() : "";
    const DownloadManager* downloads = ioo::downloadManager();
    // The manager is tested first, so without one the answer is False.
    Debugger::Log("{0} exist:{1}", path, downloads && downloads->Exist(path) ? "True" : "False");
}

} // namespace tarsk
