/*
 * Copies a sound's bytes and opens a decoder on them as the check.
 */
#include "engine/audio/AudioClip.h"

namespace tarsk::engine {

AudioClip::File AudioClip::Check(ByteView content) {
    auto bytes = std::make_shared<const Bytes>(ToBytes(content));
    return {bytes, AudioDecoder(bytes).GetFormat()};
}

} // namespace tarsk::engine
