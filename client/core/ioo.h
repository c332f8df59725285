#pragma once

#include "client/core/Engine.h"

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
    static NetworkManager* networkManager();
    /// None before the boot chain has added it.
    static UIManager* uiManager();
    /// Without a "GameManager" object, one of its own on a new object "DownloadManager".
    static DownloadManager* downloadManager();
    /// The one that `downloadManager` would give, without making one.
    static DownloadManager* FindDownloadManager();
    /// The live script runtime; none without one and once the application is quitting.
    static LuaScriptMgr* luaMgr();
    /// The receiver of native answers, on its own scene object "PlatformAdapter". Scripts do not see it.
    static PlatformAdapter* platformAdapter();

    static void Describe(auto& type) {
        // A class, not a library: the binder gives the static properties of classes only.
        type.Class("Com.Orvel.Framework.Utils.ioo");
        type.StaticProperty("manager", &ioo::manager);
        type.StaticProperty("gameManager", &ioo::gameManager);
        type.StaticProperty("bundleManager", &ioo::bundleManager);
        type.StaticProperty("resManager", &ioo::resManager);
        type.StaticProperty("musicManager", &ioo::musicManager);
        type.StaticProperty("videoManager", &ioo::videoManager);
        type.StaticProperty("componentUtils", &ioo::componentUtils);
        type.StaticProperty("networkManager", &ioo::networkManager);
        type.StaticProperty("uiManager", &ioo::uiManager);
        type.StaticProperty("downloadManager", &ioo::downloadManager);
    }
};

} // namespace tarsk
