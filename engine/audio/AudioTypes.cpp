/*
 * Hands the audio type list to the engine's type registration and gives three file extensions one
 * shared decode for `AudioClip`.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetKind.h"
#include "engine/scene/RegisterType.h"

namespace tarsk::engine {

void RegisterAudioTypes() {
    RegisterTypes(AudioTypes());
    const AssetKind::Decode sound = AssetKind::FromDecoded<AudioClip>(&AudioClip::Check);
    for (const char* extension : {".wav", ".ogg", ".mp3"}) AssetKind::Register(extension, sound);
}

} // namespace tarsk::engine
