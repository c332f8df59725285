/*
 * Drives one `Voice` and lists it with the mixer while it is wanted. `Play` starts the voice
 * before adding it, and `Stop` and the destructor take it out again.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"
#include "engine/base/Log.h"

namespace tarsk::engine {

AudioSource::~AudioSource() {
    // The mixer may already be gone, so its absence is accepted here.
    if (Mixer* mixer = Mixer::TryCurrent()) mixer->Remove(voice_);
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_.Get()) return;
    // Stopped first, so the voice does not go on with the old clip.
    Stop();
    clip_ = clip;
}

void AudioSource::Play() {
    AudioClip* clip = clip_.Get();
    if (!clip) return;
    voice_.paused = false;
    try {
        voice_.Start(*clip);
    } catch (const Error& failure) {
        // A voice that failed to start is never added to the mixer.
        voice_.Stop();
        Log::Error("the sound {} does not play: {}", clip->Name(), failure.what());
        return;
    }
    Mixer::Current().Add(voice_);
}

void AudioSource::Stop() {
    voice_.Stop();
    voice_.paused = false;
    if (Mixer* mixer = Mixer::TryCurrent()) mixer->Remove(voice_);
}

void AudioSource::Pause() {
    voice_.paused = true;
}

void AudioSource::UnPause() {
    voice_.paused = false;
}

void AudioSource::FadeVolume(float volume, float seconds) {
    if (seconds <= 0) return SetVolume(volume);
    voice_.FadeTo(volume, seconds, Mixer::kRate);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace tarsk::engine
