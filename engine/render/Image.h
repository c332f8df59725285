#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Math.h"

namespace tarsk::engine {

/// Whole pixels; (x, y) is the lower left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// Pixels in memory: four bytes each (red, green, blue, alpha), the bottom row first. Any thread may use one.
class Image {
public:
    static constexpr int kMaxSide = 8192;
    enum class Channels { Rgb, Rgba };

    Image() = default;
    /// Transparent black. Throws `Error` for a side outside 1 to `kMaxSide`.
    Image(int width, int height);

    /// PNG or JPEG. Throws `Error` with the reason.
    static Image Decode(ByteView file);
    Bytes EncodePng(Channels channels) const;
    static void CheckSize(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<std::uint8_t> Pixels() { return pixels_; }
    ByteView Pixels() const { return pixels_; }

    /// These throw `Error` outside the image.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

private:
    std::size_t Offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    Bytes pixels_;
};

} // namespace tarsk::engine
