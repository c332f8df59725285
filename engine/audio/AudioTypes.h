#pragma once

#include "engine/audio/AudioClip.h"

namespace tarsk::engine {

using AudioTypes = TypeList<AudioClip>;

/// Registers the list, and the kinds of file that hold sounds.
void RegisterAudioTypes();

} // namespace tarsk::engine
