#pragma once

#include "engine/audio/Voice.h"
#include "engine/base/Service.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tarsk::engine {

class AudioClip;

/// Adds the playing voices into one stereo stream at a fixed rate, owned by the application. With a sound device it
/// keeps the device fed a little ahead; headless it mixes exactly as much sound as the engine's real-time clock has
/// advanced, so that what a test or a meter reads follows the frames that it stepped. Main thread only.
class Mixer final : public Service<Mixer> {
public:
    static constexpr int kRate = 44100;
    /// Frames of mixed output that `LatestOutput` can look back on: two seconds.
    static constexpr std::size_t kRecent = 2 * kRate;

    /// Sound that comes from elsewhere than a clip, such as a movie's, at the mixer's rate in stereo.
    class Stream {
    public:
        /// Interleaved frames, as many as it has up to the size of `stereo`.
        virtual std::size_t Fill(std::span<float> stereo) = 0;

    protected:
        ~Stream() = default;
    };

    /// Without a device, or when none opens, the mix goes only to `LatestOutput`.
    explicit Mixer(bool useDevice);
    ~Mixer();

    /// Mixes the sound of `seconds` more; with a device, what keeps it fed instead.
    void Advance(double seconds);

    /// The voice is mixed until it ends or is removed. Its owner removes it before it goes.
    void Add(Voice& voice);
    void Remove(Voice& voice);
    /// Plays the clip once at that volume in a voice of the mixer's own.
    void PlayOneShot(const AudioClip& clip, float volume);
    /// Mixed in until removed; its owner removes it before it goes.
    void AddStream(Stream& stream) { streams_.push_back(&stream); }
    void RemoveStream(Stream& stream) { std::erase(streams_, &stream); }

    /// The latest mixed frames, interleaved left and right, oldest first; as many as fit, up to `kRecent`.
    void LatestOutput(std::span<float> interleaved) const;
    /// Frames mixed since the start.
    std::int64_t FramesMixed() const { return framesMixed_; }
    bool HasDevice() const { return device_ != 0; }

private:
    void Mix(std::size_t frames);
    void MixVoice(Voice& voice, std::size_t frames);

    std::uint32_t device_ = 0;
    /// Frames owed by the clock that do not make a whole frame yet.
    double owed_ = 0;
    std::vector<Voice*> voices_;
    std::vector<std::unique_ptr<Voice>> oneShots_;
    std::vector<Stream*> streams_;
    std::vector<float> block_;
    std::vector<float> streamBlock_;
    std::vector<float> recent_;
    std::size_t recentEnd_ = 0;
    std::int64_t framesMixed_ = 0;
};

} // namespace tarsk::engine
