#include "engine/audio/AudioClip.h"
#include "engine/base/Error.h"

#include <array>

using namespace tarsk::engine;

// The sound library leaves the codec set-up of an Ogg Vorbis file behind when it refuses the file as damaged.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        // All the way through, as music is streamed.
        AudioDecoder decoder(AudioClip::Check({data, size}).bytes);
        std::array<float, 4096> block{};
        while (decoder.Read(block) > 0) {
        }
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
