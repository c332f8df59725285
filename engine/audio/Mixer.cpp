/*
 * Sums voices, one-shots and streams into blocks of interleaved stereo, then queues each block on
 * the device, if there is one, and copies it into a ring of recent output. `Advance` decides how
 * many frames are due and `Mix` makes them. A voice leaves the lists by ceasing to run, while a
 * stream stays until it is removed.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tarsk::engine {
namespace {

constexpr std::size_t kBlockFrames = 2048;
// Only the room reserved at the start; the lists still grow past it.
constexpr std::size_t kMostVoices = 64;
// A tenth of a second ahead of the device: enough to ride out a slow frame, little enough for a tap's click.
constexpr std::uint32_t kAheadFrames = Mixer::kRate / 10;
constexpr std::uint32_t kFrameBytes = 2 * sizeof(float);

} // namespace

Mixer::Mixer(bool useDevice) : block_(2 * kBlockFrames), streamBlock_(2 * kBlockFrames) {
    voices_.reserve(kMostVoices);
    oneShots_.reserve(kMostVoices);
    if (!useDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("there is no sound: {}", SDL_GetError());
        return;
    }
    const SDL_AudioSpec wanted{.freq = kRate, .format = AUDIO_F32SYS, .channels = 2, .samples = 1024};
    SDL_AudioSpec obtained{};
    // No changes to the format are allowed, so SDL converts if the hardware differs and the mix
    // can stay float stereo at `kRate`. `device_` left at 0 is what puts `Advance` on the clock
    // instead.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Log::Warning("there is no sound device: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; without this the queue would never drain.
    SDL_PauseAudioDevice(device_, 0);
}

Mixer::~Mixer() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Advance(double seconds) {
    if (device_ != 0) {
        const std::uint32_t queued = SDL_GetQueuedAudioSize(device_) / kFrameBytes;
        // Tops the queue up to 4410 frames: with 1000 still queued it mixes 3410, in blocks of
        // 2048 and 1362.
        if (queued < kAheadFrames) Mix(kAheadFrames - queued);
        return;
    }
    owed_ += std::max(0.0, seconds) * kRate;
    const double whole = std::floor(owed_);
    // The fraction is carried over so that rounding never drifts: steps of 1/64 s owe 689.0625
    // frames each, and every sixteenth one mixes 690.
    owed_ -= whole;
    Mix(static_cast<std::size_t>(whole));
}

void Mixer::Add(Voice& voice) {
    if (std::ranges::find(voices_, &voice) == voices_.end()) voices_.push_back(&voice);
}

void Mixer::Remove(Voice& voice) {
    std::erase(voices_, &voice);
}

void Mixer::PlayOneShot(const AudioClip& clip, float volume) {
    auto voice = std::make_unique<Voice>();
    // Started before it joins the list, so a clip that throws here leaves nothing behind.
    voice->Start(clip);
    voice->SetVolume(volume);
    oneShots_.push_back(std::move(voice));
}

void Mixer::Mix(std::size_t frames) {
    while (frames > 0) {
        const std::size_t count = std::min(frames, kBlockFrames);
        frames -= count;
        std::fill_n(block_.begin(), 2 * count, 0.0f);
        // Taken before ended voices are dropped, as one that ends within this block has still
        // sounded in it.
        const bool sounding = !voices_.empty() || !oneShots_.empty() || !streams_.empty();
        for (Voice* voice : voices_) MixVoice(*voice, count);
        for (const auto& voice : oneShots_) MixVoice(*voice, count);
        for (Stream* stream : streams_) {
            const std::size_t filled = stream->Fill(std::span(streamBlock_).first(2 * count));
            // Only the frames that were filled count; beyond them the buffer holds leftovers from
            // earlier.
            for (std::size_t i = 0; i < 2 * filled; ++i) block_[i] += streamBlock_[i];
        }
        // Paused voices still count as running and stay.
        std::erase_if(voices_, [](const Voice* voice) { return !voice->IsRunning(); });
        std::erase_if(oneShots_, [](const auto& voice) { return !voice->IsRunning(); });

        if (device_ != 0) SDL_QueueAudio(device_, block_.data(), static_cast<std::uint32_t>(count * kFrameBytes));
        // Until anything sounds, the latest output is silence and needs no record: a game without sound keeps none.
        if (recent_.empty() && sounding) recent_.assign(2 * kRecent, 0.0f);
        for (std::size_t i = 0; i < 2 * count && !recent_.empty(); ++i) {
            recent_[recentEnd_] = block_[i];
            recentEnd_ = (recentEnd_ + 1) % recent_.size();
        }
        framesMixed_ += static_cast<std::int64_t>(count);
    }
}

void Mixer::MixVoice(Voice& voice, std::size_t frames) {
    try {
        voice.MixInto(block_.data(), frames, kRate);
    } catch (const Error& failure) {
        // The voice has stopped itself before the error arrives, so `Mix` drops it after this
        // block and the other voices play on.
        Log::Error("a sound stopped: {}", failure.what());
    }
}

void Mixer::LatestOutput(std::span<float> interleaved) const {
    const std::size_t count = std::min(interleaved.size() / 2 * 2, recent_.size());
    const std::size_t silent = interleaved.size() - count;
    std::fill_n(interleaved.begin(), silent, 0.0f);
    for (std::size_t k = 0; k < count; ++k) {
        // Adding the ring's size before subtracting keeps the unsigned index from wrapping below
        // zero. An empty ring makes `count` 0, so the remainder by zero is never reached.
        interleaved[silent + k] = recent_[(recentEnd_ + recent_.size() - count + k) % recent_.size()];
    }
}

} // namespace tarsk::engine
