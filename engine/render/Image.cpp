/*
 * Holds pixels with the bottom row first and converts them from PNG or JPEG and to PNG, whose rows
 * run from the top. `Decode` and `EncodePng` therefore both turn the rows over, and every pixel is
 * found through `Offset`, which checks the bounds.
 */
#include "engine/render/Image.h"

#include "engine/base/Error.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <memory>

namespace tarsk::engine {

Image::Image(int width, int height) : width_(width), height_(height) {
    CheckSize(width, height);
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
}

void Image::CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw Error("an image cannot be {} by {} pixels", width, height);
    }
}

Image Image::Decode(ByteView file) {
    // The library knows further formats, whose readers are less well tried against hostile files.
    if (!AsText(file).starts_with("\x89PNG") && !AsText(file).starts_with("\xFF\xD8")) {
        throw Error("it is neither a PNG nor a JPEG image");
    }
    const int size = Truncate(static_cast<double>(file.size()));
    int width = 0;
    int height = 0;
    // Reads only the header, so that an excessive size is refused before memory is taken for the
    // pixels.
    if (!stbi_info_from_memory(file.data(), size, &width, &height, nullptr)) throw Error("the image is damaged");
    CheckSize(width, height);
    // The picture's own pixels first: the decoder's, freed last, then lie on top and go back to the system.
    Image image(width, height);
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> topDown(
        stbi_load_from_memory(file.data(), size, &width, &height, nullptr, 4), stbi_image_free);
    // The copy below relies on both buffers having the same size, so the decoder's answer must
    // match the header's.
    if (!topDown || width != image.Width() || height != image.Height()) throw Error("the image is damaged");

    for (int y = 0; y < height; ++y) {
        // With a height of 3, row 0 comes from the decoder's row 2.
        std::memcpy(&image.pixels_[image.Offset(0, y)], topDown.get() + image.Offset(0, height - 1 - y), width * 4);
    }
    return image;
}

Bytes Image::EncodePng(Channels channels) const {
    const int count = channels == Channels::Rgb ? 3 : 4;
    // Four bytes a pixel become `count`: a 2 by 2 image has 16 bytes here and 12 as RGB.
    Bytes topDown(pixels_.size() / 4 * count);
    std::uint8_t* to = topDown.data();
    for (int y = height_ - 1; y >= 0; --y) {
        const std::uint8_t* from = &pixels_[Offset(0, y)];
        for (int x = 0; x < width_; ++x, from += 4, to += count) std::memcpy(to, from, count);
    }
    Bytes file;
    const auto append = [](void* target, void* data, int size) {
        auto& bytes = *static_cast<Bytes*>(target);
        bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    // An image made by default has no pixels and ends in the throw. The last argument, a stride of
    // 0, means tightly packed rows.
    if (topDown.empty() || !stbi_write_png_to_func(append, &file, width_, height_, count, topDown.data(), 0)) {
        throw Error("the image cannot be encoded");
    }
    return file;
}

std::size_t Image::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw Error("the image has no pixel {}, {}", x, y);
    // In an image 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * width_ + x) * 4;
}

Color Image::At(int x, int y) const {
    const std::uint8_t* pixel = &pixels_[Offset(x, y)];
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Image::Set(int x, int y, Color color) {
    const std::uint32_t packed = color.Packed();
    std::memcpy(&pixels_[Offset(x, y)], &packed, sizeof packed);
}

} // namespace tarsk::engine
