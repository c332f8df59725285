#pragma once

#include "engine/base/EnumType.h"
#include "engine/base/Settings.h"

namespace tarsk::engine {

/// The platform that the engine reports, whatever it really runs on.
enum class RuntimePlatform { Android, IOS, Windows, MacOS, Linux };

inline EnumType DescribeEnum(RuntimePlatform) {
    using enum RuntimePlatform;
    return {"Engine.RuntimePlatform",
            {{"Android", Android}, {"iOS", IOS}, {"Windows", Windows}, {"macOS", MacOS}, {"Linux", Linux}}};
}

/// Where things lie in an application package. The packer writes by it and the application reads by it.
class Package {
public:
    static constexpr std::string_view kSettingsFile = "settings.json";
    /// The bundle that holds the `Manifest`, among the content.
    static constexpr std::string_view kManifestBundle = "StreamingAssets";

    /// Throws `Error` when the setting "platform" names no platform.
    Package(const Path& folder, const Settings& settings);

    const Path& Folder() const { return folder_; }
    RuntimePlatform Platform() const { return platform_; }
    /// What a phone calls the application's data path. The content lies at a suffix of it that depends on the platform.
    std::string DataPath() const { return folder_ / "app"; }
    std::string ContentPath() const;

private:
    Path folder_;
    RuntimePlatform platform_;
};

} // namespace tarsk::engine
