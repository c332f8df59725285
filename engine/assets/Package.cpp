/*
 * Works out the reported platform and, from it, where the content lies.
 */
#include "engine/assets/Package.h"

namespace tarsk::engine {

// Made absolute, so a later change of working directory does not move it.
Package::Package(const Path& folder, const Settings& settings) : folder_(std::filesystem::absolute(folder)) {
    const std::string name = settings.Text("platform", "Android");
    const std::optional<int> platform = EnumOf<RuntimePlatform>().Find(name);
    if (!platform) throw Error("{}: unknown platform \"{}\"", kSettingsFile, name);
    platform_ = static_cast<RuntimePlatform>(*platform);
}

// For a folder "/g", Android gives "/g/app!assets" and iOS "/g/app/Raw".
std::string Package::ContentPath() const {
    switch (platform_) {
    case RuntimePlatform::Android: return DataPath() + "!assets";
    case RuntimePlatform::IOS: return DataPath() + "/Raw";
    default: return DataPath() + "/StreamingAssets";
    }
}

} // namespace tarsk::engine
