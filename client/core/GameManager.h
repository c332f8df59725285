#pragma once

#include "client/core/Callbacks.h"
#include "engine/base/Log.h"

#include <memory>
#include <optional>

namespace tarsk {

class LuaScriptMgr;
class LuaValue;
using LuaValues = std::vector<LuaValue>;

/// The boot object, on the persistent scene object "GameManager" of the first scene. It carries the build's switches,
/// writes the game log file, runs the boot chain that adds every manager to its own object, and handles pause, quit
/// and reload. The managers it adds live as long as its object, which survives scene loads.
///
/// The chain does not start by itself: the native bridge calls `Init` once the start-up configuration is in.
class GameManager final : public Component {
public:
    enum class CHANNEL_TYPE {
        IOS_MAIN = 97,
        ANDROID_MAIN = 98,
        ANDROID_HARDCORE = 99,
        ANDROID_OTHER = 100,
        ANDROID_OTHER_BACKUP = 101
    };

    /// The black screen and the dialog of the launch check.
    static constexpr std::string_view kLaunchFailedLayer = "Prefabs/CommonPrefabs/BlackImg.prefab";
    static constexpr std::string_view kLaunchFailedBox = "Prefabs/CommonPrefabs/MsgBox_Ok_Cancel.prefab";

    /// The settings that hold the attribution service's developer key and the application's identifier there.
    static constexpr std::string_view kAttributionKeySetting = "attribution.devKey";
    static constexpr std::string_view kAttributionAppSetting = "attribution.appId";

    /// The switches take their defaults from the setting "boot" of the build (`{"isDistVer": true}`), where it has
    /// them; the scene may set them again.
    GameManager();
    ~GameManager() override;

    /// The boot chain, in one frame under one handler: a failure is logged as an error and ends the chain where it
    /// stands, what was done stays done, and the run exits with 1 when it ends. Called again, it runs again and
    /// replaces every manager. When the managers are in and the scripts fail to start, the launch check follows once
    /// the splash is over.
    void Init();
    /// Adds the managers to this object in their fixed order, each set up before the next comes.
    void InitManagers();
    /// Logs the screen's figures, and without `iPadBg` fits the interface camera to the reference screen's shape.
    void AdaptAspectRatio();
    /// Starts the scripts and ends by calling the script function `startLua`.
    void InitLua(const std::string& startLua);
    /// Opens the game log file if it is not open yet, then runs the first-run resource pack.
    void checkUpdateZip();
    /// Starts the scripts afresh on a new runtime, made even when there was none, so that the numbers go on; the
    /// managers and the configuration stay. A failure of the new start reaches the caller. Asked for inside a call
    /// into the scripts, it waits until the outermost call has returned, and happens before the next frame's script
    /// update.
    void Reload();
    /// The script runtime, made, numbered and started on first use: whoever asks first, from anywhere, makes it. It
    /// is kept before its start runs, so that the start's scripts find it, and stays when that start fails.
    LuaScriptMgr* LuaMgr();
    /// Whether the scripts started: they say so by setting `isLaunchSuccess`, and then it only logs so. Otherwise,
    /// once until the next reload, it tells the device that loading is over and asks the player over a black screen
    /// whether to repair the content. Confirming empties the installed update, reads the content afresh and reloads
    /// the scripts; either answer lets the back key ask to quit again.
    void CheckLaunch();
    /// One quit request per press, until something clears `PressedQuit`.
    void QuitApp();

    /// Calls `func` once, on the next frame for a delay of 0, else after that many seconds of game time. Pending
    /// calls end with `CancelAllCall` and with this object.
    void DelayCall(Callback func, float delay = 0);
    /// Stops the pending delayed calls and the routines of the content managers.
    void CancelAllCall();
    /// One frame a second while paused, else `Const::GameFrameRate`.
    void SetFPS(bool isPause);
    void InitSdk();

    /// Reports an event to the attribution service; `paramStr` and `paramValueStr` are lists split at ",", which must
    /// be as long as each other.
    /// A missing value list has no pieces; an empty one has one, the empty text.
    void trackEventAppsflyer(const std::string& eventName, const std::string& paramStr,
                             const std::optional<std::string>& paramValueStr);
    /// Without `currency`, the event carries no currency value at all.
    void trackPurchaseEventAppsflyer(const std::string& eventName, double revenue, const std::string& productID,
                                     const std::optional<std::string>& currency = std::nullopt);
    void AppsFlyerRegisterUninstall() { appsflyerTokenSent = false; }
    void DeferredDeeplinkCallback(const std::string& deeplinkURL);
    /// A log receiver for failures; nothing registers it.
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);

    /// Content and scripts come from the project's files. Never true: there is no editor.
    bool IsLocalDebug() const;
    bool IsLuaLocalDebug() const;
    /// The build takes hot updates.
    bool IsHotUpdate() const;
    bool AppWillQuit() const { return appWillQuit_; }
    int editorChannelID() const { return static_cast<int>(editorChannelType); }
    void SetEditorChannelID(int id) { editorChannelType = static_cast<CHANNEL_TYPE>(id); }
    /// `sysTime` in milliseconds.
    std::int64_t SysTime() const;
    void SetSysTime(std::int64_t milliseconds);
    bool LogoShowEnd() const { return logoShowEnd_; }
    void SetLogoShowEnd(bool ended) { logoShowEnd_ = ended; }
    bool PressedQuit() const { return pressedQuit_; }
    void SetPressedQuit(bool pressed) { pressedQuit_ = pressed; }
    /// Plain log lines pass even where their caller does not insist on them.
    bool ForceLog() const { return forceLog_; }
    void SetForceLog(bool on);
    /// A distribution build: no game log file, and no plain log lines.
    bool IsDistVer() const { return isDistVer_; }
    void SetDistVer(bool on);
    /// The game log file, once it is open.
    const std::optional<std::string>& LogSavePath() const { return logSavePath_; }
    /// Script runtimes made so far.
    int LuaIndex() const { return luaIndex_; }

    bool localDebug = true;
    bool hotUpdate = true;
    bool luaLocalDebug = true;
    bool IsZBDebuggerOn = false;
    /// Hot update even inside an editor, which turns local debugging off.
    bool forceUpdate = false;
    int editorPlatform = 2;
    CHANNEL_TYPE editorChannelType = CHANNEL_TYPE::IOS_MAIN;
    /// The account service's production endpoints, else its testing ones.
    bool isSDKDist = true;
    std::string ServerEntry;
    bool appsflyerTokenSent = false;
    /// When false the interface camera is fitted to the screen.
    bool iPadBg = true;
    /// The launch check has run, or the scripts have said that they started.
    bool isLaunchSuccess = false;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.GameManager", Extends<Component>);
        type.Field("localDebug", &GameManager::localDebug);
        type.Field("hotUpdate", &GameManager::hotUpdate);
        type.Field("luaLocalDebug", &GameManager::luaLocalDebug);
        type.Field("IsZBDebuggerOn", &GameManager::IsZBDebuggerOn);
        type.Property("forceLog", &GameManager::ForceLog, &GameManager::SetForceLog, ForBoth);
        type.Field("forceUpdate", &GameManager::forceUpdate);
        type.Field("editorPlatform", &GameManager::editorPlatform);
        type.Field("editorChannelType", &GameManager::editorChannelType);
        type.Property("isDistVer", &GameManager::IsDistVer, &GameManager::SetDistVer, ForBoth);
        type.Field("isSDKDist", &GameManager::isSDKDist);
        type.Field("ServerEntry", &GameManager::ServerEntry);
        type.Field("appsflyerTokenSent", &GameManager::appsflyerTokenSent, ForScripts);
        type.Field("iPadBg", &GameManager::iPadBg);
        type.Field("isLaunchSuccess", &GameManager::isLaunchSuccess, ForScripts);

        type.Property("IsLocalDebug", &GameManager::IsLocalDebug);
        type.Property("IsLuaLocalDebug", &GameManager::IsLuaLocalDebug);
        type.Property("IsHotUpdate", &GameManager::IsHotUpdate);
        type.Property("AppWillQuit", &GameManager::AppWillQuit);
        type.Property("editorChannelID", &GameManager::editorChannelID, &GameManager::SetEditorChannelID);
        type.Property("SysTime", &GameManager::SysTime, &GameManager::SetSysTime);
        type.Property("LogoShowEnd", &GameManager::LogoShowEnd, &GameManager::SetLogoShowEnd);
        type.Property("PressedQuit", &GameManager::PressedQuit, &GameManager::SetPressedQuit);

        type.Method("checkUpdateZip", &GameManager::checkUpdateZip);
        type.Method("Init", &GameManager::Init);
        type.Method("Reload", &GameManager::Reload);
        type.Method("QuitApp", &GameManager::QuitApp);
        type.Method("DelayCall", &GameManager::DelayCall, Omittable{1});
        type.Method("CancelAllCall", &GameManager::CancelAllCall);
        type.Method("trackEvent", [](GameManager&, const std::string&, const std::string&, const std::string&) {});
        type.Method(
            "trackPurchase",
            [](GameManager&, const std::string&, double, const std::string&, const std::optional<std::string>&) {},
            Omittable{1});
        type.Method(
            "trackPurchaseEvent",
            [](GameManager&, const std::string&, double, const std::string&, const std::optional<std::string>&) {},
            Omittable{1});
        type.Method("trackEventAppsflyer", &GameManager::trackEventAppsflyer);
        type.Method("trackPurchaseEventAppsflyer", &GameManager::trackPurchaseEventAppsflyer, Omittable{1});
    }
    friend EnumType DescribeEnum(CHANNEL_TYPE) {
        using enum CHANNEL_TYPE;
        return {"Com.Orvel.Framework.Manager.GameManager.CHANNEL_TYPE",
                {{"IOS_MAIN", IOS_MAIN},
                 {"ANDROID_MAIN", ANDROID_MAIN},
                 {"ANDROID_HARDCORE", ANDROID_HARDCORE},
                 {"ANDROID_OTHER", ANDROID_OTHER},
                 {"ANDROID_OTHER_BACKUP", ANDROID_OTHER_BACKUP}}};
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    /// Sets `startingScripts` once the managers are in and the scripts' start begins.
    void Boot(bool& startingScripts);
    /// The launch check, once the splash has shown its time out.
    Routine CheckLaunchAfterSplash();
    void AskToRepair(SceneObject* layer);
    /// Back to the packaged content and a fresh start of the scripts on it.
    void RepairContent();
    void InitLog();
    /// Calls a script function when there is a runtime; a script error is logged.
    void CallScripts(const std::string& function);
    void CallScripts(const std::string& function, const LuaValues& arguments);
    Routine CallLater(Callback func, float delay);
    /// Tells the log front which plain lines to drop, while this is the boot object.
    void PublishSwitches();

    bool woke_ = false;
    bool forceLog_ = false;
    bool isDistVer_ = false;
    bool appWillQuit_ = false;
    bool logoShowEnd_ = false;
    bool pressedQuit_ = false;
    int luaIndex_ = 0;
    std::unique_ptr<LuaScriptMgr> luaMgr_;
    bool reloadPending_ = false;
    /// Seconds.
    double sysTime_ = 0;
    std::optional<std::string> logSavePath_;
};

} // namespace tarsk
