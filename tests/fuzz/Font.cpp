#include "engine/render/Font.h"

#include "engine/base/Error.h"

using namespace tarsk::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Font::Check({data, size});
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
