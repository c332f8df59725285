#include "client/content/TextTable.h"
#include "client/content/update/ContentCheck.h"
#include "client/content/update/ContentInstaller.h"
#include "engine/assets/BundleFile.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace tarsk;

namespace {

/// A file list as the hot update and the first-run pack read it: the text of the list bundle's one asset, a JSON
/// object of entries, each path checked before it is joined to the folder, each entry's size and digest read and a
/// file matched against it.
void FileList(ByteView bytes) {
    std::optional<std::string> text;
    try {
        const engine::BundleFile bundle(engine::ToBytes(bytes));
        if (!bundle.Entries().empty()) text = std::string(engine::AsText(bundle.Entries().front().content));
    } catch (const Error&) {
        text = std::string(engine::AsText(bytes));
    }
    const std::optional<engine::Json> list = engine::ParseJsonObject(*text);
    if (!list) return;
    static const engine::Path folder = std::filesystem::temp_directory_path() / fmt::format("lists-{}", getpid());
    for (const auto& [path, entry] : list->items()) {
        if (ContentInstaller::IsInstallable(path) && !engine::JoinInside(folder, path)) std::abort();
        ContentCheck::Size(entry);
        ContentCheck::DigestOf(entry);
        ContentCheck::Matches(entry, bytes);
    }
}

/// The record of an interrupted installation, as the next start reads it to finish or undo it.
void Journal(ByteView bytes) {
    static const engine::Path folder = std::filesystem::temp_directory_path() / fmt::format("journal-{}", getpid());
    engine::RemoveTree(folder);
    engine::MakeFolders(folder);
    engine::ReplaceFile(folder / ContentInstaller::kJournal, bytes);
    ContentInstaller(folder).Recover();
    engine::RemoveTree(folder);
}

} // namespace

/// The first byte chooses the list: the file list, the installation record, or the language table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ByteView rest(data + 1, size - 1);
    try {
        switch (data[0] % 3) {
        case 0: FileList(rest); break;
        case 1: Journal(rest); break;
        default: {
            TextTable::Texts texts;
            TextTable::Read(engine::AsText(rest), texts);
        }
        }
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
