#pragma once

#include "client/core/Engine.h"

namespace tarsk::engine {
class Font;
} // namespace tarsk::engine

namespace tarsk {

class BundleManager;
class ComponentUtils;
class DownloadManager;
class GameManager;
class LuaScriptMgr;
class NetworkManager;
class MusicManager;
class VideoManager;
class PlatformAdapter;
class ResManager;
class SceneManager;
class SDKManager;
class TimerManager;
class UIManager;

/// Finds the boot object and the managers on its scene object "GameManager", and keeps what it found. A reference
/// whose object has been destroyed, or is about to be, counts as missing and is looked up again; a look-up that finds
/// nothing is not remembered. Main thread only. Include the header of what you use: this one only names them.
class ioo {
public:
    /// The scene object named "GameManager"; none while there is no such active object.
    static SceneObject* manager();
    /// The components of `manager`: none while it is missing or does not carry one yet.
    static GameManager* gameManager();
    static BundleManager* bundleManager();
    static ResManager* resManager();
    static MusicManager* musicManager();
    static VideoManager* videoManager();
    static ComponentUtils* componentUtils();
    /// None unless the scene put one on `manager`: the boot adds none.
    static TimerManager* timerManager();
    static NetworkManager* networkManager();
    /// None before the boot chain has added it.
    static UIManager* uiManager();
    /// None before the boot chain has added it.
    static SDKManager* sdkManager();
    /// Without a "GameManager" object, one of its own on a new object "DownloadManager".
    static DownloadManager* downloadManager();
    /// The one that `downloadManager` would give, without making one.
    static DownloadManager* FindDownloadManager();
    /// The boot object's script runtime, made on first use; none without a boot object and once the application is
    /// quitting.
    static LuaScriptMgr* luaMgr();
    /// The game's font for the interface (`Const::GlobalFont`), loaded once through the resource facade; none while
    /// that load gives none.
    static engine::Font* globalFont();
    /// The map scene's manager, on the scene object "SceneRoot"; none while there is none.
    static SceneManager* sceneManager();
    /// The receiver of native answers, on its own scene object "PlatformAdapter". Scripts do not see it.
    static PlatformAdapter* platformAdapter();

    static void Describe(auto& type) {
        // A class, not a library: the binder gives the static properties of classes only.
        type.Class("Com.Orvel.Framework.Utils.ioo");
        type.Constructor(Taking<>);
        type.StaticProperty("manager", &ioo::manager);
        type.StaticProperty("gameManager", &ioo::gameManager);
        type.StaticProperty("bundleManager", &ioo::bundleManager);
        type.StaticProperty("resManager", &ioo::resManager);
        type.StaticProperty("musicManager", &ioo::musicManager);
        type.StaticProperty("videoManager", &ioo::videoManager);
        type.StaticProperty("componentUtils", &ioo::componentUtils);
        type.StaticProperty("timerManager", &ioo::timerManager);
        type.StaticProperty("networkManager", &ioo::networkManager);
        type.StaticProperty("uiManager", &ioo::uiManager);
        type.StaticProperty("globalFont", &ioo::globalFont);
        type.StaticProperty("sceneManager", &ioo::sceneManager);
        type.StaticProperty("sdkManager", &ioo::sdkManager);
        type.StaticProperty("downloadManager", &ioo::downloadManager);
    }
};

} // namespace tarsk
