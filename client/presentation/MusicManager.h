#pragma once

#include "client/core/Callbacks.h"
#include "client/core/Engine.h"
#include "engine/audio/AudioSource.h"

#include <map>
#include <optional>
#include <string>

namespace tarsk {

class LuaTableRef;

/// Plays the one looping music track on the boot object's audio source, sound cues on a source that the caller
/// names or through the toolkit's shared player, and keeps the voice clips by key. It stores the switches for music,
/// sound and voice in the preferences. A component of the boot object; it holds one reference for the current
/// track and one for the current cue, and gives each back when another replaces it or a stop ends it.
class MusicManager final : public Component {
public:
    static constexpr std::string_view kMusicFolder = "common/Audios/music/";
    static constexpr std::string_view kSoundFolder = "common/Audios/";

    /// Each is on unless its preference holds something other than 1. Turning music either way stops the track;
    /// the sound switch is also the toolkit's.
    bool MusicEnabled() const;
    void SetMusicEnabled(bool on);
    bool SoundEnabled() const;
    void SetSoundEnabled(bool on);
    bool VoiceEnabled() const;
    void SetVoiceEnabled(bool on);

    /// Stores the sound and voice switches again, which passes the sound switch on to the toolkit.
    void Init();

    /// Loads the track from the music folder and loops it. Nothing with music off, without a source, for an empty
    /// name, or for the name that is current. A load that ends after a stop, with music off or once another track
    /// was asked for plays nothing and is given back.
    void PlayMusic(const std::string& name);
    void StopMusic();
    bool IsPlaying() const;
    bool IsPlayingMusic(const std::string& bgmName) const;
    void PauseMusic();
    void UnPauseMusic();
    /// The music source's volume; 1 without one.
    float GetVolume() const;
    /// Fades to `vol` over `t` seconds, at once for 0; gives the volume it had, or `vol` when it had that already,
    /// and 1 without a source.
    float SetVolume(float vol, float t);

    /// Loads the cue from the sound folder and plays it once on `source`, or on the toolkit's player without one,
    /// then calls `cb` with its length in seconds: 0 when it did not load, or when a stop or the sound switch
    /// ended it while it loaded (it then plays nothing). Nothing, not even `cb`, with sound off or an empty name.
    void PlaySound(engine::AudioSource* source, const std::string& name, CallbackFloat cb);
    void StopSound();
    bool IsPlayingSound(const std::string& name) const;

    /// Loads the clip at once under `key`, once: a key present already is left as it is. Voices stay loaded.
    void AddVoice(const std::string& key, const std::string& path);
    /// Every text value of the table, as key and path.
    void AddVoiceWithTable(const LuaTableRef& tb);
    engine::AudioClip* GetVoice(const std::string& key) const;
    /// Stops the music and forgets the voices.
    void Clear();

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.MusicManager", Extends<Component>);
        type.Property("MusicEnabled", &MusicManager::MusicEnabled, &MusicManager::SetMusicEnabled);
        type.Property("SoundEnabled", &MusicManager::SoundEnabled, &MusicManager::SetSoundEnabled);
        type.Property("VoiceEnabled", &MusicManager::VoiceEnabled, &MusicManager::SetVoiceEnabled);
        type.Method("Init", &MusicManager::Init);
        type.Method("PlayMusic", &MusicManager::PlayMusic);
        type.Method("StopMusic", &MusicManager::StopMusic);
        type.Method("IsPlaying", &MusicManager::IsPlaying);
        type.Method("IsPlayingMusic", &MusicManager::IsPlayingMusic);
        type.Method("PauseMusic", &MusicManager::PauseMusic);
        type.Method("UnPauseMusic", &MusicManager::UnPauseMusic);
        type.Method("GetVolume", &MusicManager::GetVolume);
        type.Method("SetVolume", &MusicManager::SetVolume);
        type.Method("PlaySound", &MusicManager::PlaySound);
        type.Method("StopSound", &MusicManager::StopSound);
        type.Method("IsPlayingSound", &MusicManager::IsPlayingSound);
        type.Method("AddVoice", &MusicManager::AddVoice);
        type.Method("AddVoiceWithTable", &MusicManager::AddVoiceWithTable);
        type.Method("GetVoice", &MusicManager::GetVoice);
        type.Method("Clear", &MusicManager::Clear);
    }

private:
    engine::AudioSource* Source();
    void Release(std::optional<std::string>& name, std::string_view folder);

    std::map<std::string, Handle<engine::AudioClip>, std::less<>> voices_;
    std::optional<std::string> musicName_;
    Handle<engine::AudioSource> audioSource_;
    std::optional<std::string> soundName_;
    Handle<engine::AudioSource> soundSource_;
    /// Counted up by every request and stop, so that a load that ends late knows that it is no longer wanted.
    int musicRequest_ = 0;
    int soundStop_ = 0;
};

} // namespace tarsk
