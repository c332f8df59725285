#include "client/content/EncipheredBundle.h"
#include "client/core/native/PlatformPlugin.h"
#include "engine/assets/Bundle.h"

#include <dlfcn.h>

using namespace tarsk;

namespace {

constexpr std::uint8_t kNameMask = 0x5A;

const Bytes& Key() {
    static const Bytes key(32, 0x42);
    return key;
}

} // namespace

/// An enciphered bundle as the bundle manager opens it: the trailer split off, the payload deciphered, and what
/// comes out opened as the engine's bundle. An odd first byte takes the rest's payload as plain and enciphers it
/// first, so that the input reaches past the cipher to the bundle; an even one takes the rest as the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The ciphers' native library is unloaded with each input's services, but the fuzzer goes on reading the
    // coverage counters inside it; one more hold keeps it loaded for the run.
    [[maybe_unused]] static void* const library = dlopen("libmylib.so", RTLD_NOW | RTLD_LOCAL);
    const engine::ObjectStore objects;
    const engine::SharedInstances shared;
    const ByteView rest(data + 1, size - 1);
    Bytes file = engine::ToBytes(rest);
    if (data[0] & 1) {
        const std::optional<EncipheredBundle::Parts> plain = EncipheredBundle::Split(rest, kNameMask);
        if (!plain) return 0;
        file = EncipheredBundle::Join(PlatformPlugin::BlowfishEncrypt(Key(), plain->payload), plain->name, kNameMask);
    }
    const std::optional<EncipheredBundle::Parts> parts = EncipheredBundle::Split(file, kNameMask);
    if (!parts) return 0;
    try {
        engine::Bundle::Open(PlatformPlugin::BlowfishDecrypt(Key(), parts->payload), parts->name);
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
