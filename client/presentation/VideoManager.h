#pragma once

#include "client/core/Engine.h"

#include <string>

namespace tarsk {

/// Plays a full-screen movie from the content's "common/video/" folder, or from the copy of it that the hot update or
/// the downloads hold, or from a web address. A component of the boot object.
class VideoManager final : public Component {
public:
    static constexpr std::string_view kVideoFolder = "common/video/";

    /// On black, with no controls, not ended by a touch.
    void PlayFullScreenVideo(const std::string& path);
    /// `controlMode`: 0 full controls, 1 minimal, 2 cancelled by a touch, 3 hidden. The first three end on a touch
    /// or the back key; another mode counts as hidden.
    void PlayFullScreenVideo(const std::string& path, Color bgColor, int controlMode);

    /// The path that plays: a web address as it is; else, when the record of updated files or of downloads names the
    /// movie, its copy's file; else the content's relative name.
    static std::string MoviePath(const std::string& path);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.VideoManager", Extends<Component>);
        type.Method("PlayFullScreenVideo", engine::Overload<const std::string&>(&VideoManager::PlayFullScreenVideo));
        type.Method("PlayFullScreenVideo",
                    engine::Overload<const std::string&, Color, int>(&VideoManager::PlayFullScreenVideo));
    }
};

} // namespace tarsk
