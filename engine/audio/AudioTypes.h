#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace tarsk::engine {

using AudioTypes = TypeList<AudioClip, AudioSource>;

/// Registers the list, and the kinds of file that hold sounds.
void RegisterAudioTypes();

} // namespace tarsk::engine
