/*
 * Feeds arbitrary bytes to the loader for `.prefab` assets, with a resolver that refuses whatever
 * reference it is asked for; an `Error` is an accepted outcome.
 */
#include "client/bindings/Bindings.h"
#include "engine/assets/AssetKind.h"

using namespace tarsk::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarsk::RegisterBindings();
    const ObjectStore objects;
    const SharedInstances shared;
    try {
        AssetKind::For(".prefab")({data, size})([](std::string_view) -> Object& { throw Error("no such asset"); });
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
