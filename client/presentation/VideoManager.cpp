#include "client/presentation/VideoManager.h"

#include "client/content/BundleUtils.h"
#include "client/content/ResManager.h"
#include "client/content/download/DownloadManager.h"
#include "client/content/update/UpdateManager.h"
#include "client/core/ioo.h"
#include "engine/application/MoviePlayer.h"
#include "engine/base/Log.h"

namespace tarsk {

void VideoManager::PlayFullScreenVideo(const std::string& path) {
    PlayFullScreenVideo(path, engine::kBlack, 3);
}

std::string VideoManager::MoviePath(const std::string& path) {
    if (path.find("://") != std::string::npos) return path;
    std::string name = std::string(kVideoFolder) + path;
    // The stores' records say which copy is whole and in place: a file that lies in their folders without them is a
    // leftover, or still arriving.
    const UpdateManager* update = UpdateManager::TryCurrent();
    const DownloadManager* downloads = ioo::FindDownloadManager();
    if ((update && update->Exist(name)) || (downloads && downloads->Exist(name))) {
        const ResManager* resources = ioo::resManager();
        return resources ? resources->GetResPath(name) : BundleUtils::RealPath(name);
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
