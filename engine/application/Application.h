#pragma once

#include "engine/application/InputPlayer.h"
#include "engine/application/MoviePlayer.h"
#include "engine/application/Window.h"
#include "engine/assets/Package.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Dispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Workers.h"
#include "engine/device/desktop/DesktopActivity.h"
#include "engine/device/desktop/DesktopAttribution.h"
#include "engine/device/desktop/DesktopFacebook.h"
#include "engine/device/desktop/DesktopKeyChain.h"
#include "engine/device/desktop/DesktopNativeClasses.h"
#include "engine/device/desktop/DesktopTwitter.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Toolkit.h"
#include "engine/web/WebClient.h"

namespace tarsk::engine {

/// One run of a game. It owns every engine service and steps the frames. Destroying it is the ordinary quit: the quit
/// steps run, the preferences are saved and the scene is destroyed. A process may run many, one after the other.
class Application final : public Service<Application> {
public:
    struct Options {
        Path package;
        /// Made when it is missing.
        Path data;
        int width = 750;
        int height = 1334;
        bool headless = false;
        bool fixedStep = false;
        /// A file for the `InputPlayer`.
        std::optional<Path> input;
        bool printLog = true;
    };

    /// Throws an `Error` that names the file and the reason when the package or the input cannot be used.
    explicit Application(const Options& options);
    ~Application();

    /// Loads the built-in resource that the setting "firstScene" names, "FirstScene" by default.
    void LoadFirstScene();
    /// One frame, without waiting.
    void Step();
    /// Steps at the target frame rate until a quit is requested or that many frames have run.
    void Run(std::optional<std::int64_t> frames);

    /// The run ends after this frame.
    void Quit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    /// Frames go on during a pause; it is for the game to slow down.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    /// The frame that was drawn last, as a PNG file. Throws `Error` when it cannot be written.
    void SaveScreenshot(const Path& file);

    const Package& GetPackage() const { return package_; }
    RuntimePlatform Platform() const { return package_.Platform(); }
    /// The folder for all that the client writes, and the two in it that games know. None ends in "/".
    const Path& DataFolder() const { return dataFolder_; }
    std::string PersistentDataPath() const { return dataFolder_ / "files"; }
    std::string TemporaryCachePath() const { return dataFolder_ / "cache"; }
    std::string DataPath() const { return package_.DataPath(); }
    std::string StreamingAssetsPath() const { return package_.ContentPath(); }
    std::string Version() const { return settings_.Text("version", "1.0.0"); }
    /// There is no editor.
    static bool IsEditor() { return false; }
    static bool IsDebugBuild();

    bool KeepsScreenOn() const { return keepScreenOn_; }
    void SetKeepScreenOn(bool on);

    /// Frames a second; 60 for any value below 1.
    int targetFrameRate = 60;
    /// What the process exits with.
    int exitStatus = 0;

    static void Describe(auto& type) {
        type.Class("Engine.Application");
        type.StaticProperty("platform", &Application::Platform);
        type.StaticProperty("version", &Application::Version);
        type.StaticProperty("isEditor", &Application::IsEditor);
        type.StaticProperty("persistentDataPath", &Application::PersistentDataPath);
        type.StaticProperty("temporaryCachePath", &Application::TemporaryCachePath);
        type.StaticProperty("dataPath", &Application::DataPath);
        type.StaticProperty("streamingAssetsPath", &Application::StreamingAssetsPath);
        type.StaticProperty("keepScreenOn", &Application::KeepsScreenOn, &Application::SetKeepScreenOn);
        type.StaticField("targetFrameRate", &Application::targetFrameRate);
        type.StaticProperty(
            "logMessageReceived", [] { return Log::Current().received; },
            [](Log::Receiver receiver) { Log::Current().received = std::move(receiver); });
        type.StaticMethod("GetSetting", [](const std::string& key) { return Current().GameSetting(key); });
        type.StaticMethod("Quit", &Application::Quit);
    }

private:
    /// The text of a setting under "game", which is the part of the settings that scripts may read.
    std::optional<std::string> GameSetting(const std::string& key) const;
    void WaitUntil(std::chrono::steady_clock::time_point deadline);

    // In the order of their dependencies: each may use those above it for as long as it exists.
    Log log_;
    Settings settings_;
    Package package_;
    /// The built-in resources are opened and decoded while the window opens, which takes long.
    std::future<std::optional<Bundle::Prepared>> resourcesPrepared_;
    /// And so is OpenSSL's first use, which the boot would otherwise wait for.
    std::future<void> cryptoPrepared_;
    Path dataFolder_;
    Preferences preferences_;
    Clock clock_;
    Input input_;
    std::optional<InputPlayer> inputPlayer_;
    Window window_;
    Mixer mixer_;
    ObjectStore objects_;
    Dispatcher dispatcher_;
    Workers workers_;
    WebClient web_;
    DesktopActivity activity_;
    DesktopKeyChain keyChain_;
    DesktopAttribution attribution_;
    DesktopFacebook facebook_;
    DesktopTwitter twitter_;
    DesktopNativeClasses nativeClasses_;
    Graphics graphics_;
    MoviePlayer movies_;
    toolkit::Toolkit toolkit_;
    SharedInstances shared_;
    Resources resources_;
    Scene scene_;

    bool quitRequested_ = false;
    bool paused_ = false;
    bool keepScreenOn_ = false;
};

} // namespace tarsk::engine
