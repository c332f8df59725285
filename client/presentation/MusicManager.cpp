/*
 * Plays one looping music track and short sounds from asynchronously loaded clips, and keeps a
 * table of voice clips loaded at once. Each load carries the value of a counter; stopping raises
 * that counter, so a clip that arrives too late is unloaded instead of played. After a clip
 * starts, the asset of the one before it is released and the new name is recorded, which keeps one
 * music name and one sound name held at a time. The music, sound and voice switches live in the
 * preferences, and Init must run for the stored sound switch to reach the toolkit's volume.
 */
#include "client/presentation/MusicManager.h"

#include "client/content/ResManager.h"
#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"
#include "client/script/LuaRef.h"
#include "engine/base/Preferences.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk {
namespace {

// A key that was never stored counts as on, and any stored value other than 1 counts as off.
bool Switch(const char* key) {
    return engine::Preferences::Current().GetInt(Util::GetAppKey(key), 1) == 1;
}

void Store(const char* key, bool on) {
    engine::Preferences::Current().SetInt(Util::GetAppKey(key), on ? 1 : 0);
}

std::string PathOf(std::string_view folder, std::string_view name) {
    return std::string(folder) + std::string(name);
}

} // namespace

bool MusicManager::MusicEnabled() const {
    return Switch("music");
}

void MusicManager::SetMusicEnabled(bool on) {
    Store("music", on);
    // Stops in both directions: switching music off silences it, and switching it on leaves
    // silence until the next PlayMusic. As the name is cleared too, the same track can then be
    // requested again.
    StopMusic();
}

bool MusicManager::SoundEnabled() const {
    return Switch("sound");
}

void MusicManager::SetSoundEnabled(bool on) {
    Store("sound", on);
    // Loads under way are cancelled even if sound is switched on again before they arrive, because
    // their remembered count no longer matches. A clip already playing on its own source is not
    // stopped here.
    if (!on) ++soundStop_;
    toolkit::Toolkit::Current().soundVolume = on ? 1.0f : 0.0f;
}

bool MusicManager::VoiceEnabled() const {
    return Switch("voice");
}

void MusicManager::SetVoiceEnabled(bool on) {
    Store("voice", on);
}

void MusicManager::Init() {
    // Writing the stored value back looks circular, but it also sets the toolkit's volume, which
    // the preference alone does not do.
    SetSoundEnabled(SoundEnabled());
    SetVoiceEnabled(VoiceEnabled());
}

engine::AudioSource* MusicManager::Source() {
    // Looked up on first need and again whenever the handle has become empty.
    if (!audioSource_) audioSource_ = Owner().GetComponent<engine::AudioSource>();
    return audioSource_.Get();
}

// Gives back the asset reference behind the name and clears the name, so a second call does
// nothing. The folder must be the one the asset was loaded from, or the path would not match.
void MusicManager::Release(std::optional<std::string>& name, std::string_view folder) {
    if (!name) return;
    if (ResManager* resources = ioo::resManager()) resources->UnLoadAsset(PathOf(folder, *name));
    name.reset();
}

void MusicManager::PlayMusic(const std::string& name) {
    // The name is recorded only once a clip has arrived, so this catches the current track but not
    // one still loading; asking twice for a loading track starts a second request that replaces
    // the first.
    if (!MusicEnabled() || !Source() || name.empty() || name == musicName_) return;
    ResManager* resources = ioo::resManager();
    if (!resources) return;
    // Each request outdates those before it: if A gets 1 and B gets 2, A's clip is given back on
    // arrival whichever loads first.
    const int request = ++musicRequest_;
    const std::string path = PathOf(kMusicFolder, name);
    // A handle instead of this, since the manager may be destroyed before the load ends.
    const Handle<MusicManager> self(this);
    try {
        resources->LoadAssetAsync(path, CallbackAsset([self, request, name, path](engine::Asset* asset) {
                                      MusicManager* manager = self.Get();
                                      // A late load that nobody wants any more gives its reference back at once.
                                      if (!manager || request != manager->musicRequest_ || !manager->MusicEnabled() ||
                                          !manager->Source()) {
                                          if (ResManager* owner = ioo::resManager()) owner->UnLoadAsset(path);
                                          return;
                                      }
                                      engine::AudioSource& source = *manager->Source();
                                      source.SetClip(dynamic_cast<engine::AudioClip*>(asset));
                                      source.SetLoop(true);
                                      source.Play();
                                      if (GameManager* game = ioo::gameManager()) {
                                          // Deferred, so the clean-up runs after the old track has
                                          // been released below.
                                          game->DelayCall(Callback([] {
                                                              if (ResManager* owner = ioo::resManager())
                                                                  owner->UnloadUnusedAssets();
                                                          }),
                                                          1);
                                      }
                                      // Only now is the old track released, when the source
                                      // already holds the new clip; released earlier, it could be
                                      // unloaded while still playing.
                                      manager->Release(manager->musicName_, kMusicFolder);
                                      manager->musicName_ = name;
                                  }));
    } catch (const std::exception& failure) {
        Debugger::LogError("{}{}", name, failure.what());
    }
}

void MusicManager::StopMusic() {
    // Raised even when nothing plays, so a track still loading does not start after the stop.
    ++musicRequest_;
    if (engine::AudioSource* source = Source()) {
        source->Stop();
        // The source lets go of the clip before its asset is released.
        source->SetClip(nullptr);
    }
    Release(musicName_, kMusicFolder);
}

bool MusicManager::IsPlaying() const {
    // A const method cannot fill the cached handle as Source does, so it looks the component up
    // without keeping it.
    engine::AudioSource* source = audioSource_ ? audioSource_.Get() : Owner().GetComponent<engine::AudioSource>();
    return source && source->IsPlaying();
}

bool MusicManager::IsPlayingMusic(const std::string& bgmName) const {
    return IsPlaying() && !bgmName.empty() && bgmName == musicName_;
}

void MusicManager::PauseMusic() {
    if (engine::AudioSource* source = Source()) source->Pause();
}

void MusicManager::UnPauseMusic() {
    if (engine::AudioSource* source = Source()) source->UnPause();
}

float MusicManager::GetVolume() const {
    engine::AudioSource* source = audioSource_ ? audioSource_.Get() : Owner().GetComponent<engine::AudioSource>();
    return source ? source->Volume() : 1;
}

float MusicManager::SetVolume(float vol, float t) {
    engine::AudioSource* source = Source();
    if (!source) return 1;
    const float old = source->Volume();
    if (old == vol) return vol;
    if (t != 0) {
        source->FadeVolume(vol, t);
    } else {
        source->SetVolume(vol);
    }
    return old;
}

void MusicManager::PlaySound(engine::AudioSource* source, const std::string& name, CallbackFloat cb) {
    if (!SoundEnabled() || name.empty()) return;
    ResManager* resources = ioo::resManager();
    if (!resources) return;
    // Remembered before the load, so StopSound and IsPlayingSound refer to the latest request's
    // source. It is empty for sounds played through the toolkit.
    soundSource_ = source;
    const Handle<engine::AudioSource> target(source);
    // Kept apart from the handle, because an empty handle in the callback could mean either that
    // no source was given or that the given one has been destroyed. The first plays through the
    // toolkit, the second drops the sound.
    const bool shared = source == nullptr;
    // Unlike music, a new sound does not raise the count, so several loading sounds can all play;
    // only StopSound or switching sound off cancels them.
    const int stops = soundStop_;
    const std::string path = PathOf(kSoundFolder, name);
    const Handle<MusicManager> self(this);
    try {
        resources->LoadAssetAsync(path, CallbackAsset([=](engine::Asset* asset) {
                                      MusicManager* manager = self.Get();
                                      auto* clip = dynamic_cast<engine::AudioClip*>(asset);
                                      if (!manager || stops != manager->soundStop_ || !manager->SoundEnabled() ||
                                          (!shared && !target)) {
                                          if (ResManager* owner = ioo::resManager()) owner->UnLoadAsset(path);
                                          // Zero length tells the caller that nothing was played.
                                          cb(0);
                                          return;
                                      }
                                      if (!shared) {
                                          target->SetVolume(1);
                                          target->SetClip(clip);
                                          target->Play();
                                      } else {
                                          toolkit::Toolkit::Current().PlayOneShot(clip);
                                      }
                                      manager->Release(manager->soundName_, kSoundFolder);
                                      manager->soundName_ = name;
                                      // The clip's length, or 0 when the asset is no audio clip.
                                      cb(clip ? clip->Length() : 0);
                                  }));
    } catch (const std::exception& failure) {
        Debugger::LogError("{}{}", name, failure.what());
    }
}

void MusicManager::StopSound() {
    // Cancels sounds still loading; stopping the source alone would let them start afterwards.
    ++soundStop_;
    if (engine::AudioSource* source = soundSource_.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    Release(soundName_, kSoundFolder);
}

bool MusicManager::IsPlayingSound(const std::string& name) const {
    const engine::AudioSource* source = soundSource_.Get();
    return source && source->IsPlaying() && !name.empty() && name == soundName_;
}

// Loads synchronously and keeps the first entry for a key. A failed load is stored as an empty
// entry, so the same key is not tried again until Clear.
void MusicManager::AddVoice(const std::string& key, const std::string& path) {
    if (path.empty() || voices_.contains(key)) return;
    ResManager* resources = ioo::resManager();
    engine::Asset* asset = resources ? resources->LoadAsset(PathOf(kSoundFolder, path)) : nullptr;
    voices_[key] = dynamic_cast<engine::AudioClip*>(asset);
}

void MusicManager::AddVoiceWithTable(const LuaTableRef& tb) {
    for (const LuaValue& value : tb.Values()) {
        // Each string serves as both key and path; values of other types are skipped.
        if (const auto* text = value.As<std::string>()) AddVoice(*text, *text);
    }
}

// Null stands for an unknown key and for a voice whose load failed alike.
engine::AudioClip* MusicManager::GetVoice(const std::string& key) const {
    const auto found = voices_.find(key);
    return found == voices_.end() ? nullptr : found->second.Get();
}

// Music and voices only; a sound that is playing or loading is left to StopSound.
void MusicManager::Clear() {
    StopMusic();
    voices_.clear();
}

} // namespace tarsk
