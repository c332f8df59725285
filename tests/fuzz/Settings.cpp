#include "engine/base/Settings.h"

#include "client/content/EncipheredBundle.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace tarsk;

/// A package's "settings.json", read at start-up, and the values that the client takes from it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("settings-{}", getpid());
    engine::MakeFolders(folder);
    engine::ReplaceFile(folder / "settings.json", ByteView(data, size));
    try {
        const engine::Settings settings(engine::Settings::Read(folder / "settings.json"), folder);
        for (const char* key :
             {"platform", "version", "firstScene", "account.host", "content.publicKey", "keys.card"}) {
            try {
                settings.Text(key);
                settings.Integer(key, 0);
                settings.Flag(key, false);
                settings.File(key);
            } catch (const Error&) {
                // A value of the wrong type is refused alone.
            }
        }
        EncipheredBundle::Keys::FromSettings(settings);
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
