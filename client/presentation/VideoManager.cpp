#include "client/presentation/VideoManager.h"

#include "client/content/BundleUtils.h"
#include "engine/application/MoviePlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace tarsk {

void VideoManager::PlayFullScreenVideo(const std::string& path) {
    PlayFullScreenVideo(path, engine::kBlack, 3);
}

std::string VideoManager::MoviePath(const std::string& path) {
    if (path.find("://") != std::string::npos) return path;
    const std::string name = std::string(kVideoFolder) + path;
    for (const std::string& folder : {BundleUtils::UpdateDataPath(), BundleUtils::DownloadDataPath()}) {
        const std::optional<engine::Path> copy = engine::JoinInside(folder, name);
        if (copy && std::filesystem::is_regular_file(*copy)) return copy->string();
    }
    return name;
}

void VideoManager::PlayFullScreenVideo(const std::string& path, Color bgColor, int controlMode) {
    using Controls = engine::MoviePlayer::Controls;
    const std::string file = MoviePath(path);
    // Straight to the engine log, past the log front's filter.
    engine::Log::Info("Play Video at path:{}", file);
    const Controls controls =
        controlMode >= 0 && controlMode <= 2 ? static_cast<Controls>(controlMode) : Controls::Hidden;
    engine::MoviePlayer::Current().Play(file, bgColor, controls);
}

} // namespace tarsk
