#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace tarsk::engine {

/// Plays a clip on its object, through the application's mixer: once or in a loop, at a volume and a pitch, paused
/// and resumed. It streams the clip, so that music is never decoded whole, and keeps its latest output for meters.
class AudioSource final : public Component {
public:
    ~AudioSource() override;

    /// Changing the clip stops the sound.
    AudioClip* Clip() const { return clip_.Get(); }
    void SetClip(AudioClip* clip);

    /// From the start of the clip; nothing without a clip. A clip that cannot be read logs an error.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Started, not paused, and not yet at its end.
    bool IsPlaying() const { return voice_.IsRunning() && !voice_.paused; }

    bool Loop() const { return voice_.loop; }
    void SetLoop(bool loop) { voice_.loop = loop; }
    float Volume() const { return voice_.Volume(); }
    /// Also ends a fade.
    void SetVolume(float volume) { voice_.SetVolume(volume); }
    float Pitch() const { return voice_.pitch; }
    void SetPitch(float pitch) { voice_.pitch = pitch; }
    /// Seconds into the clip.
    float Time() const { return voice_.Time(); }

    /// Moves the volume to `volume` over `seconds` of played sound; zero or less sets it at once.
    void FadeVolume(float volume, float seconds);

    /// The latest output of a channel (0 left, 1 right) after the volume, oldest first, into the whole of `samples`.
    void GetOutputData(std::span<float> samples, int channel) const { voice_.LatestOutput(samples, channel); }

    /// Starts playing when the object wakes.
    bool playOnAwake = false;

    static void Describe(auto& type) {
        type.Class("Engine.AudioSource", Extends<Component>);
        type.Property("clip", &AudioSource::Clip, &AudioSource::SetClip, ForBoth);
        type.Property("loop", &AudioSource::Loop, &AudioSource::SetLoop, ForBoth);
        type.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume, ForBoth);
        type.Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch, ForBoth);
        type.Field("playOnAwake", &AudioSource::playOnAwake);
        type.Property("isPlaying", &AudioSource::IsPlaying);
        type.Property("time", &AudioSource::Time);
        type.Method("Play", &AudioSource::Play);
        type.Method("Stop", &AudioSource::Stop);
        type.Method("Pause", &AudioSource::Pause);
        type.Method("UnPause", &AudioSource::UnPause);
        type.Method("FadeVolume", &AudioSource::FadeVolume);
        type.Method("GetOutputData", [](const AudioSource& source, int count, int channel) {
            std::vector<float> samples(static_cast<std::size_t>(std::max(0, count)));
            source.GetOutputData(samples, channel);
            return samples;
        });
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Handle<AudioClip> clip_;
    Voice voice_;
};

} // namespace tarsk::engine
