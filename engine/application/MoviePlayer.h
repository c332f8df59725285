#pragma once

#include "engine/application/MovieSource.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace tarsk::engine {

/// Plays a movie over the whole screen, with its sound through the mixer, until it ends or, unless it hides its
/// controls, a touch or the back key cancels it. No controls are drawn: a touch is the one control there is. The game
/// goes on beneath. It loads the movie module when the first movie plays, and owns the movie that plays. Main thread
/// only.
class MoviePlayer final : public Service<MoviePlayer>, private Mixer::Stream {
public:
    enum class Controls { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };

    ~MoviePlayer();

    /// A file of the package's content, by its relative name, or an http or https URL. The picture is fitted to the
    /// screen over `background`. A movie that cannot be played logs an error. A movie already playing is replaced.
    void Play(const std::string& path, Color background, Controls controls);
    void Stop();
    bool IsPlaying() const { return movie_ != nullptr; }
    /// Whether the module has been loaded in this process.
    static bool IsModuleLoaded();

    /// The application's steps: decoding up to the clock, and drawing over what the cameras drew.
    void Advance(double seconds);
    void Draw();

private:
    std::size_t Fill(std::span<float> stereo) override;
    /// Throws `Error` when the module cannot be loaded.
    static OpenMovie Opener();

    std::unique_ptr<MovieSource> movie_;
    Handle<Texture> picture_;
    std::vector<std::uint8_t> pixels_;
    Color background_;
    Controls controls_ = Controls::Hidden;
    double time_ = 0;
    bool cancelArmed_ = false;
};

} // namespace tarsk::engine
