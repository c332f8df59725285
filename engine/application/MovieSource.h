#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarsk::engine {

/// A movie as the movie module decodes it: pictures up to a time and the sound that goes with them, at the mixer's
/// rate in stereo. The module is loaded on first use, so that starting the application loads no movie library.
class MovieSource {
public:
    virtual ~MovieSource() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Decodes what the movie shows at `seconds`. True when the picture changed; it is then in `rgba`, four bytes a
    /// pixel, the bottom row first. Sound decoded on the way waits for `TakeAudio`.
    virtual bool Advance(double seconds, std::span<std::uint8_t> rgba) = 0;
    /// Up to as many stereo frames as fit; fewer when less has been decoded.
    virtual std::size_t TakeAudio(std::span<float> stereo) = 0;
    /// Every picture has been shown and all the sound taken.
    virtual bool Ended() const = 0;
    /// Why decoding stopped early, or empty.
    virtual const char* Failure() const = 0;
};

/// The module's one entry point, "tarsk_open_movie": none with the reason in `error` when the file cannot be played.
using OpenMovie = MovieSource* (*)(const char* path, int audioRate, char* error, std::size_t errorSize);

} // namespace tarsk::engine
