#include "client/bindings/Bindings.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Text.h"

using namespace tarsk::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarsk::RegisterBindings();
    const ObjectStore objects;
    const SharedInstances shared;
    try {
        Bundle& bundle = Bundle::Open(Bytes(data, data + size), "input");
        const BundleFile file(Bytes(data, data + size));
        for (const BundleFile::Entry& entry : file.Entries()) {
            const std::string kind = Lower(entry.name.substr(std::min(entry.name.rfind('.'), entry.name.size())));
            try {
                // Drawing assets need a graphics context to be made, so of those only the decoding runs.
                if (kind == ".prefab" || kind == ".manifest" || kind == ".txt") {
                    bundle.Load(entry.name);
                } else {
                    AssetKind::For(entry.name)(entry.content);
                }
            } catch (const Error&) {
                // A damaged asset is refused alone; the others still load.
            }
        }
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
