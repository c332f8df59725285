/*
 * Plays a clip by sliding between two neighbouring decoded frames. `Start` loads the first pair;
 * `MixInto` blends the pair, adds the result to the caller's buffer and calls `Advance` each time
 * it passes a frame, which pulls from the decoded block and refills it when it is used up. Reading
 * runs one frame ahead of what is heard, so the end comes in two stages: `nextIsEnd_`, then
 * `ended_`.
 */
#include "engine/audio/Voice.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace tarsk::engine {
namespace {

// Decoded a block at a time: small enough to start at once, large enough that the decoder is seldom called.
constexpr std::size_t kBlockFrames = 1024;
constexpr float kHighestPitch = 3;

} // namespace

void Voice::Start(const AudioClip& clip) {
    decoder_ = clip.NewDecoder();
    channels_ = clip.Channels();
    rate_ = clip.Frequency();
    block_.resize(kBlockFrames * static_cast<std::size_t>(channels_));
    blockFrames_ = blockNext_ = 0;
    ended_ = false;
    fraction_ = 0;
    // One before the first frame, because the `Advance` below counts it up to 0. That call also
    // makes the frame just read current and reads its neighbour; an empty clip ends right there.
    position_ = -1;
    nextIsEnd_ = !ReadNext();
    Advance();
}

void Voice::Stop() {
    decoder_.reset();
    ended_ = true;
}

void Voice::SetVolume(float volume) {
    volume_ = volume;
    fadeFrames_ = 0;
}

void Voice::FadeTo(float target, float seconds, int outputRate) {
    // At least one frame, so a fade over 0 seconds lands on its target with the next frame mixed.
    // Half a second at 44100 is 22050 steps.
    fadeFrames_ = std::max<std::int64_t>(1, std::llround(static_cast<double>(seconds) * outputRate));
    fadeTarget_ = target;
    fadeStep_ = (target - volume_) / static_cast<float>(fadeFrames_);
}

float Voice::Time() const {
    if (!decoder_ || position_ < 0) return 0;
    const std::int64_t frames = decoder_->GetFormat().frames;
    // `position_` keeps growing through loops: at 2300 in a clip of 1000 frames, the time is that
    // of frame 300.
    const std::int64_t at = frames > 0 ? position_ % frames : position_;
    return static_cast<float>(static_cast<double>(at) / rate_);
}

bool Voice::ReadNext() {
    if (blockNext_ == blockFrames_) Refill();
    if (blockFrames_ == 0) return false;
    const float* frame = block_.data() + blockNext_ * static_cast<std::size_t>(channels_);
    // Mono goes to both sides; channels past the second are not used.
    next_ = {frame[0], channels_ > 1 ? frame[1] : frame[0]};
    ++blockNext_;
    return true;
}

void Voice::Refill() {
    blockNext_ = 0;
    blockFrames_ = decoder_->Read(block_);
    // `loop` is looked at only when the decoder runs dry, which is before the last decoded block
    // has been heard. One rewind is tried, so a clip that still gives nothing ends.
    if (blockFrames_ == 0 && loop && decoder_->GetFormat().frames > 0) {
        decoder_->Seek(0);
        blockFrames_ = decoder_->Read(block_);
    }
}

void Voice::Advance() {
    if (nextIsEnd_) {
        ended_ = true;
        return;
    }
    current_ = next_;
    ++position_;
    if (!ReadNext()) {
        nextIsEnd_ = true;
        // The last frame blends into silence instead of being cut off.
        next_ = {};
    }
}

void Voice::MixInto(float* mix, std::size_t frames, int outputRate) {
    if (!IsRunning() || paused) return;
    // Source frames per output frame: a 22050 Hz clip at pitch 1 into 44100 gives 0.5. Pitch 0
    // holds the same frame, and the voice keeps running.
    const double step = static_cast<double>(rate_) * std::clamp(pitch, 0.0f, kHighestPitch) / outputRate;
    std::size_t i = 0;
    try {
        for (; i < frames && !ended_; ++i) {
            const auto t = static_cast<float>(fraction_);
            float gain = volume_;
            if (fadeFrames_ > 0) {
                // The last step assigns the target itself, so rounding in the steps does not
                // remain.
                volume_ = --fadeFrames_ == 0 ? fadeTarget_ : volume_ + fadeStep_;
                gain = volume_;
            }
            const float left = (current_[0] + (next_[0] - current_[0]) * t) * gain;
            const float right = (current_[1] + (next_[1] - current_[1]) * t) * gain;
            mix[2 * i] += left;
            mix[2 * i + 1] += right;
            Record(left, right);
            // A step above 1 passes several frames: 2.5 from a fraction of 0 advances twice and
            // leaves 0.5.
            for (fraction_ += step; fraction_ >= 1 && !ended_; fraction_ -= 1) Advance();
        }
    } catch (const Error&) {
        // Makes `IsRunning` false before the error reaches the mixer, which then drops the voice.
        Stop();
        throw;
    }
    // The rest of the block was silence for this voice.
    for (; i < frames; ++i) Record(0, 0);
}

void Voice::Record(float left, float right) {
    history_[0][historyEnd_] = left;
    history_[1][historyEnd_] = right;
    historyEnd_ = (historyEnd_ + 1) % kHistory;
}

void Voice::LatestOutput(std::span<float> samples, int channel) const {
    const std::size_t count = std::min(samples.size(), kHistory);
    const std::size_t silent = samples.size() - count;
    std::fill_n(samples.begin(), silent, 0.0f);
    const auto& history = history_[channel == 0 ? 0 : 1];
    for (std::size_t k = 0; k < count; ++k)
        samples[silent + k] = history[(historyEnd_ + kHistory - count + k) % kHistory];
}

} // namespace tarsk::engine
