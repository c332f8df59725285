#include "engine/application/Application.h"

#include "engine/application/EngineTypes.h"
#include "engine/base/Random.h"
#include "engine/device/Crypto.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

namespace tarsk::engine {
namespace {

using std::chrono::steady_clock;

Json ReadSettings(const Path& package) {
    if (!std::filesystem::is_directory(package)) throw Error("the package folder {} does not exist", package.string());
    return Settings::Read(package / Package::kSettingsFile);
}

Path MakeDataFolder(const Path& folder) {
    for (const char* name : {"files", "cache"}) {
        std::error_code failure;
        std::filesystem::create_directories(folder / name, failure);
        if (failure) throw Error("cannot make the data folder {}: {}", folder.string(), failure.message());
    }
    return std::filesystem::canonical(folder);
}

/// Its assets are decoded on a thread of their own, so the kinds of asset are registered first.
std::future<std::optional<Bundle::Prepared>> PrepareResources(const Path& package) {
    RegisterEngineTypes();
    return std::async(std::launch::async, &Resources::Prepare, package);
}

std::optional<InputPlayer> ReadInput(const Application::Options& options) {
    return options.input ? std::optional(InputPlayer(*options.input, options.height)) : std::nullopt;
}

} // namespace

Application::Application(const Options& options)
    : log_(options.printLog), settings_(ReadSettings(options.package), std::filesystem::absolute(options.package)),
      package_(options.package, settings_), resourcesPrepared_(PrepareResources(package_.Folder())),
      cryptoPrepared_(std::async(std::launch::async, &PrepareCrypto)), dataFolder_(MakeDataFolder(options.data)),
      preferences_(dataFolder_ / "preferences"), clock_(options.fixedStep), inputPlayer_(ReadInput(options)),
      window_(settings_.Text("title", "Tarsk"), options.width, options.height, options.headless),
      mixer_(!options.headless), activity_(settings_, package_, dataFolder_), keyChain_(dataFolder_),
      facebook_(settings_), twitter_(settings_), nativeClasses_(settings_), graphics_(options.width, options.height),
      resources_(resourcesPrepared_.get()) {
    if (options.fixedStep) Random::Current().Seed(0);
    window_.closeRequested = [this] { Quit(); };
    window_.minimized = [this](bool minimized) { SetPaused(minimized); };
    window_.focused = [this](bool focused) { scene_.NotifyFocus(focused); };
}

Application::~Application() {
    scene_.NotifyQuit();
    preferences_.Save();
    scene_.Clear();

    // Nothing may call back into what is about to go.
    workers_.Stop();
    web_.AbortAll();
    dispatcher_.Clear();
    shared_.Clear();
    objects_.Clear();
    log_.Deliver();
    // The destroy steps may have stored more.
    preferences_.Save();
}

void Application::LoadFirstScene() {
    const std::string name = settings_.Text("firstScene", "FirstScene");
    auto* scene = resources_.LoadAs<Template>(name);
    if (!scene) throw Error("the package {} has no first scene \"{}\"", package_.Folder().string(), name);
    scene_.Load(*scene);
}

void Application::Step() {
    clock_.BeginFrame();
    window_.PumpEvents();
    if (inputPlayer_) inputPlayer_->PlayActions(clock_.FrameCount());
    input_.BeginFrame();
    // The movie first, so that the sound that it decodes for this frame is mixed in it.
    movies_.Advance(clock_.UnscaledDeltaTime());
    mixer_.Advance(clock_.UnscaledDeltaTime());
    web_.Update();
    dispatcher_.RunPosted();
    log_.Deliver();

    scene_.RunStarts();
    scene_.RunUpdates();
    scene_.Routines().Resume(Scheduler::Phase::Frame);
    // What the frame has made so far starts now, so that it is not drawn once before it is set up.
    scene_.RunStarts();
    scene_.RunLateUpdates();
    toolkit_.Batch();

    graphics_.RenderCameras();
    movies_.Draw();
    scene_.Routines().Resume(Scheduler::Phase::EndOfFrame);
    if (inputPlayer_) inputPlayer_->PlayScreenshots(clock_.FrameCount());
    window_.Present();
    objects_.Collect();
}

void Application::Run(std::optional<std::int64_t> frames) {
    const auto finished = [&] { return quitRequested_ || (frames && clock_.FrameCount() >= *frames); };
    for (auto due = steady_clock::now(); !finished();) {
        Step();
        if (clock_.IsFixedStep() || finished()) continue;
        // Counted from when the frame was due, so that oversleeping does not lower the rate.
        const steady_clock::duration period = std::chrono::seconds(1);
        due = std::max(due + period / (targetFrameRate < 1 ? 60 : targetFrameRate), steady_clock::now());
        WaitUntil(due);
        due = std::min(due, steady_clock::now());
    }
}

void Application::WaitUntil(steady_clock::time_point deadline) {
    // In slices, so that a game that is paused at one frame a second resumes or quits without a lag.
    constexpr std::chrono::milliseconds kSlice(50);
    const bool wasPaused = paused_;
    while (steady_clock::now() < deadline && paused_ == wasPaused && !quitRequested_) {
        const auto sliceEnd = std::min(deadline, steady_clock::now() + kSlice);
        web_.WorkUntil(sliceEnd);
        std::this_thread::sleep_until(sliceEnd);
        window_.PumpEvents();
        mixer_.Advance(0);
    }
}

void Application::SetPaused(bool paused) {
    if (paused == std::exchange(paused_, paused)) return;
    if (paused) input_.CancelTouches();
    scene_.NotifyPause(paused);
    if (paused) preferences_.Save();
}

void Application::SaveScreenshot(const Path& file) {
    ReplaceFile(file, graphics_.Screen().Read().EncodePng(Image::Channels::Rgb));
}

bool Application::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Application::SetKeepScreenOn(bool on) {
    keepScreenOn_ = on;
    window_.KeepScreenOn(on);
}

std::optional<std::string> Application::GameSetting(const std::string& key) const {
    const Json* value = settings_.Find("game." + key);
    return value ? std::optional(TextOf(*value)) : std::nullopt;
}

} // namespace tarsk::engine
