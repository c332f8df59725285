#include "engine/assets/Bundle.h"

#include "client/bindings/Bindings.h"
#include "engine/base/Binary.h"
#include "engine/base/Text.h"

#include <zlib.h>

using namespace tarsk::engine;

namespace {

/// Wraps a body in a header with the right checksum, so that the fuzzer reaches past it to the entries and assets.
Bytes WithValidHeader(ByteView body) {
    BinaryWriter file;
    file.Append(AsBytes(BundleFile::kSignature));
    file.Write(std::uint32_t{1});
    file.Write(static_cast<std::uint32_t>(crc32_z(0, body.data(), body.size())));
    file.WriteBlock(body);
    return file.Finish();
}

} // namespace

/// The first byte chooses: an odd one takes the rest as a bundle's body, an even one as a whole file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    tarsk::RegisterBindings();
    const ObjectStore objects;
    const SharedInstances shared;
    const ByteView rest(data + 1, size - 1);
    const Bytes bytes = (data[0] & 1) != 0 ? WithValidHeader(rest) : ToBytes(rest);
    try {
        Bundle& bundle = Bundle::Open(bytes, "input");
        const BundleFile file(bytes);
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
