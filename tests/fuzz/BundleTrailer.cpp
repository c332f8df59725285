#include "client/content/EncipheredBundle.h"
#include "client/core/native/PlatformPlugin.h"
#include "engine/assets/Bundle.h"

using namespace tarsk;

/// An enciphered bundle as the bundle manager opens it: the trailer split off, the payload deciphered, and what
/// comes out opened as the engine's bundle.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView file(data, size);
    const std::optional<EncipheredBundle::Parts> parts = EncipheredBundle::Split(file, 0x5A);
    if (!parts) return 0;
    static const Bytes key(32, 0x42);
    const engine::ObjectStore objects;
    const engine::SharedInstances shared;
    try {
        engine::Bundle::Open(PlatformPlugin::BlowfishDecrypt(key, parts->payload), parts->name);
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
