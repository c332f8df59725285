#include "client/core/ioo.h"

#include "client/content/BundleManager.h"
#include "client/content/ResManager.h"
#include "client/content/download/DownloadManager.h"
#include "client/core/ComponentUtils.h"
#include "client/core/Const.h"
#include "client/core/GameManager.h"
#include "client/core/TimerManager.h"
#include "client/core/native/PlatformAdapter.h"
#include "client/net/NetworkManager.h"
#include "client/platform/SDKManager.h"
#include "client/presentation/MusicManager.h"
#include "client/presentation/VideoManager.h"
#include "client/presentation/map/SceneManager.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"
#include "engine/scene/Scene.h"

namespace tarsk {
namespace {

/// What the locator has found, for as long as the application runs.
struct Found : Shared<Found> {
    Handle<SceneObject> manager;
    Handle<GameManager> gameManager;
    Handle<BundleManager> bundleManager;
    Handle<ResManager> resManager;
    Handle<MusicManager> musicManager;
    Handle<VideoManager> videoManager;
    Handle<ComponentUtils> componentUtils;
    Handle<TimerManager> timerManager;
    Handle<NetworkManager> networkManager;
    Handle<UIManager> uiManager;
    Handle<SDKManager> sdkManager;
    Handle<DownloadManager> downloadManager;
    Handle<PlatformAdapter> platformAdapter;
    Handle<engine::Font> globalFont;
    Handle<SceneManager> sceneManager;
};

/// Destroying an object dooms only itself, not its components or children.
bool Doomed(const SceneObject* object) {
    for (; object; object = object->Parent()) {
        if (object->IsDoomed()) return true;
    }
    return false;
}

template <class T>
T* Present(const Handle<T>& found) {
    T* object = found.Get();
    if constexpr (std::same_as<T, SceneObject>) {
        return Doomed(object) ? nullptr : object;
    } else {
        return object && !object->IsDoomed() && !Doomed(&object->Owner()) ? object : nullptr;
    }
}

/// A manager replaced in this frame is doomed at once, so its successor is found in the same frame.
template <class T>
T* OnManager(Handle<T>& found) {
    if (T* object = Present(found)) return object;
    SceneObject* owner = ioo::manager();
    found = owner ? owner->GetComponent<T>() : nullptr;
    return found.Get();
}

} // namespace

DownloadManager* ioo::FindDownloadManager() {
    Handle<DownloadManager>& found = Found::Current().downloadManager;
    if (DownloadManager* manager = Present(found)) return manager;
    if (ioo::manager()) return OnManager(found);
    SceneObject* own = engine::Scene::Current().Find("DownloadManager");
    found = own && !Doomed(own) ? own->GetComponent<DownloadManager>() : nullptr;
    return found.Get();
}

DownloadManager* ioo::downloadManager() {
    if (DownloadManager* manager = FindDownloadManager()) return manager;
    if (ioo::manager()) return nullptr;
    SceneObject& own = SceneObject::Create("DownloadManager");
    own.KeepAcrossScenes();
    Handle<DownloadManager>& found = Found::Current().downloadManager;
    found = &own.AddComponent<DownloadManager>();
    return found.Get();
}

SceneObject* ioo::manager() {
    Handle<SceneObject>& found = Found::Current().manager;
    if (SceneObject* object = Present(found)) return object;
    found = engine::Scene::Current().Find("GameManager");
    return Present(found);
}

GameManager* ioo::gameManager() {
    return OnManager(Found::Current().gameManager);
}

BundleManager* ioo::bundleManager() {
    return OnManager(Found::Current().bundleManager);
}

ResManager* ioo::resManager() {
    return OnManager(Found::Current().resManager);
}

MusicManager* ioo::musicManager() {
    return OnManager(Found::Current().musicManager);
}

VideoManager* ioo::videoManager() {
    return OnManager(Found::Current().videoManager);
}

ComponentUtils* ioo::componentUtils() {
    return OnManager(Found::Current().componentUtils);
}

TimerManager* ioo::timerManager() {
    return OnManager(Found::Current().timerManager);
}

NetworkManager* ioo::networkManager() {
    return OnManager(Found::Current().networkManager);
}

UIManager* ioo::uiManager() {
    return OnManager(Found::Current().uiManager);
}

SDKManager* ioo::sdkManager() {
    return OnManager(Found::Current().sdkManager);
}

LuaScriptMgr* ioo::luaMgr() {
    // The first to ask makes it; during its start the boot object already holds it, so the start's scripts find it.
    GameManager* boot = gameManager();
    return boot && !boot->AppWillQuit() ? boot->LuaMgr() : nullptr;
}

engine::Font* ioo::globalFont() {
    Handle<engine::Font>& found = Found::Current().globalFont;
    if (engine::Font* font = found.Get()) return font;
    ResManager* resources = resManager();
    found = resources ? resources->LoadFont(Const::Current().GlobalFont) : nullptr;
    return found.Get();
}

SceneManager* ioo::sceneManager() {
    Handle<SceneManager>& found = Found::Current().sceneManager;
    if (SceneManager* manager = Present(found)) return manager;
    SceneObject* owner = engine::Scene::Current().Find("SceneRoot");
    found = owner && !Doomed(owner) ? owner->GetComponent<SceneManager>() : nullptr;
    return found.Get();
}

PlatformAdapter* ioo::platformAdapter() {
    Handle<PlatformAdapter>& found = Found::Current().platformAdapter;
    if (PlatformAdapter* adapter = Present(found)) return adapter;
    SceneObject* owner = engine::Scene::Current().Find("PlatformAdapter");
    found = owner && !Doomed(owner) ? owner->GetComponent<PlatformAdapter>() : nullptr;
    return found.Get();
}

} // namespace tarsk
