#pragma once

#include "engine/audio/AudioDecoder.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace tarsk::engine {

class AudioClip;

/// One sound as it plays: it streams its clip's frames through a decoder, resamples them to the mixer's rate by its
/// pitch, applies its volume and any fade, and remembers what it gave the mixer last. An `AudioSource` owns one; the
/// mixer owns those of one-shot sounds. Main thread only.
class Voice {
public:
    /// Frames of output that `LatestOutput` can look back on.
    static constexpr std::size_t kHistory = 1024;

    /// From the first frame. Throws `Error` when the clip's data cannot be read.
    void Start(const AudioClip& clip);
    /// Forgets the clip; the voice is silent until the next start.
    void Stop();
    /// Started and not yet at its end, paused or not.
    bool IsRunning() const { return decoder_ && !ended_; }

    bool loop = false;
    bool paused = false;
    /// Multiplies the speed and so the pitch; at most 3, and it never runs backwards.
    float pitch = 1;

    float Volume() const { return volume_; }
    /// Also ends a fade.
    void SetVolume(float volume);
    /// Moves the volume in a straight line to `target` over `seconds` of mixed sound.
    void FadeTo(float target, float seconds, int outputRate);

    /// Seconds into the clip.
    float Time() const;

    /// Adds `frames` stereo frames to `mix` and records them. Reading damaged data ends the voice and throws `Error`.
    void MixInto(float* mix, std::size_t frames, int outputRate);

    /// The latest output of one channel (0 left, 1 right), oldest first, as many as fit in `samples` and up to
    /// `kHistory`; what has not been played yet reads as silence.
    void LatestOutput(std::span<float> samples, int channel) const;

private:
    /// Moves to the next frame of the clip, looping or ending at its end.
    void Advance();
    /// False at the end of a clip that does not loop.
    bool ReadNext();
    void Refill();
    void Record(float left, float right);

    std::unique_ptr<AudioDecoder> decoder_;
    int channels_ = 0;
    int rate_ = 0;
    bool ended_ = false;
    /// Decoded frames not yet used, and where the next one is.
    std::vector<float> block_;
    std::size_t blockFrames_ = 0;
    std::size_t blockNext_ = 0;
    /// The two frames that the output falls between, and how far it is from the first.
    std::array<float, 2> current_{};
    std::array<float, 2> next_{};
    bool nextIsEnd_ = false;
    double fraction_ = 0;
    /// The frame of `current_`, counted through every loop.
    std::int64_t position_ = -1;

    float volume_ = 1;
    float fadeStep_ = 0;
    float fadeTarget_ = 1;
    std::int64_t fadeFrames_ = 0;

    std::array<std::array<float, kHistory>, 2> history_{};
    std::size_t historyEnd_ = 0;
};

} // namespace tarsk::engine
