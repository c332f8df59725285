/*
 * Plays one movie at a time from a decoder in a module that is loaded at run time. Play opens the
 * source and joins the mixer; from then on Advance moves the clock and refreshes the texture, Draw
 * shows it and Fill hands its sound to the mixer. They all take a null movie_ to mean that nothing
 * plays, and Stop is the one way back to that state, whether the movie is replaced, cancelled or
 * over.
 */
#include "engine/application/MoviePlayer.h"

#include "engine/application/Application.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Module.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tarsk::engine {
namespace {

constexpr const char* kModule = "libtarsk-movie.so";

/// Loaded with the first movie.
void*& Module() {
    // The handle is kept for the life of the process, so the code behind a source stays loaded.
    static void* module = nullptr;
    return module;
}

bool IsWebAddress(const std::string& path) {
    return path.starts_with("http://") || path.starts_with("https://");
}

} // namespace

MoviePlayer::~MoviePlayer() {
    Stop();
}

bool MoviePlayer::IsModuleLoaded() {
    return Module() != nullptr;
}

OpenMovie MoviePlayer::Opener() try {
    void*& module = Module();
    // A load that throws leaves the handle null, so the next movie tries again.
    if (!module) module = LoadModule(kModule);
    return reinterpret_cast<OpenMovie>(ModuleEntry(module, "tarsk_open_movie"));
} catch (const Error& failure) {
    throw Error("cannot load the movie module: {}", failure.what());
}

void MoviePlayer::Play(const std::string& path, Color background, Controls controls) {
    // Comes before the new file is opened, so the old movie ends even when the new one fails.
    Stop();
    try {
        std::string file = path;
        // An address goes to the module as it is, and so does an absolute path. A relative name
        // such as "intro.mp4" is looked up in the streaming assets folder.
        if (path.find("://") != std::string::npos) {
            if (!IsWebAddress(path)) throw Error("only http and https addresses are played");
        } else if (!Path(path).is_absolute()) {
            const std::optional<Path> inside = JoinInside(Application::Current().StreamingAssetsPath(), path);
            if (!inside) throw Error("it lies outside the content");
            file = inside->string();
        }
        char reason[256] = {};
        std::unique_ptr<MovieSource> movie(Opener()(file.c_str(), Mixer::kRate, reason, sizeof reason));
        if (!movie) throw Error("{}", reason);
        // Four bytes a pixel, the size that the source's Advance fills. The cast comes first so
        // that the product is not computed in int.
        pixels_.assign(static_cast<std::size_t>(movie->Width()) * movie->Height() * 4, 0);
        picture_ = MakeAsset<Texture>(Image(movie->Width(), movie->Height()));
        // Set last: an error further up leaves the player stopped.
        movie_ = std::move(movie);
    } catch (const Error& failure) {
        Log::Error("the movie {} does not play: {}", path, failure.what());
        return;
    }
    background_ = background;
    controls_ = controls;
    time_ = 0;
    // A touch that is down already, such as the one that asked for the movie, does not cancel it.
    cancelArmed_ = false;
    Mixer::Current().AddStream(*this);
    // Decodes the opening picture at once, so that Draw does not have to wait for the next step.
    Advance(0);
}

void MoviePlayer::Stop() {
    if (!movie_) return;
    // The stream leaves the mixer before the source that feeds it is destroyed. At shutdown the
    // mixer may be gone already.
    if (Mixer* mixer = Mixer::TryCurrent()) mixer->RemoveStream(*this);
    movie_.reset();
    picture_ = nullptr;
}

void MoviePlayer::Advance(double seconds) {
    if (!movie_) return;
    if (controls_ != Controls::Hidden) {
        const Input& input = Input::Current();
        if (cancelArmed_ && (input.PointerPressed() || input.KeyPressed(Key::Back))) return Stop();
        // Arms once no pointer is held. A finger that is down when the movie starts must lift
        // first; the touch after that cancels. The back key waits for the same moment.
        cancelArmed_ = cancelArmed_ || !input.PointerHeld();
    }
    time_ += seconds;
    if (movie_->Advance(time_, pixels_)) {
        Image image(movie_->Width(), movie_->Height());
        std::ranges::copy(pixels_, image.Pixels().begin());
        picture_->Write(0, 0, image);
    }
    if (movie_->Ended()) {
        // The reason belongs to the source, so it is logged before Stop destroys it. An empty
        // string means a normal end.
        if (*movie_->Failure()) Log::Error("the movie stopped: {}", movie_->Failure());
        Stop();
    }
}

void MoviePlayer::Draw() {
    if (!movie_) return;
    Graphics& graphics = Graphics::Current();
    const Graphics::View view(graphics.Screen());
    graphics.Clear(background_);
    // Fitted whole, with the background around it.
    const float screen = static_cast<float>(graphics.Width()) / static_cast<float>(graphics.Height());
    const float movie = static_cast<float>(movie_->Width()) / static_cast<float>(movie_->Height());
    // The longer side fills the screen and the other shrinks. A movie of ratio 2 on a screen of
    // ratio 0.5 gets the full width and 0.25 of the height.
    const Vector3 size = movie > screen ? Vector3(1, screen / movie, 1) : Vector3(movie / screen, 1, 1);
    graphics.Draw(graphics.UnitSquare(), graphics.DefaultMaterial(), glm::scale(Matrix4(1), size), picture_.Get());
}

std::size_t MoviePlayer::Fill(std::span<float> stereo) {
    return movie_ ? movie_->TakeAudio(stereo) : 0;
}

} // namespace tarsk::engine
