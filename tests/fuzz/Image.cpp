#include "engine/render/Image.h"

#include "engine/base/Error.h"

#include <cstdlib>

using namespace tarsk::engine;

/// A picture from a bundle or a download: pixels of the size it claims, or a refusal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Image image = Image::Decode({data, size});
        if (image.Pixels().size() != std::size_t(image.Width()) * std::size_t(image.Height()) * 4) std::abort();
        image.At(image.Width() - 1, image.Height() - 1);
    } catch (const Error&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
