#pragma once

#include "engine/base/EnumType.h"
#include "engine/render/Image.h"
#include "engine/scene/Asset.h"

namespace tarsk::engine {

/// An image for drawing. It goes to the graphics device when it is first drawn, so it can be made without one.
class Texture : public Asset {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Clamp, Repeat };

    explicit Texture(Image image) : width_(image.Width()), height_(image.Height()), pending_(std::move(image)) {}
    ~Texture() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {width_, height_}; }

    Filter GetFilter() const { return filter_; }
    void SetFilter(Filter filter);
    Wrap GetWrap() const { return wrap_; }
    void SetWrap(Wrap wrap);

    /// Replaces the pixels from (x, y) on. Throws `Error` when they do not fit.
    void Write(int x, int y, const Image& pixels);
    /// Reads the pixels back. Throws `Error` for an area that is not inside the texture.
    Image Read(PixelRect area);
    Image Read() { return Read({0, 0, width_, height_}); }
    Bytes EncodePng() { return Read().EncodePng(Image::Channels::Rgba); }

    /// Binds it to the active texture unit.
    void Bind();

    static void Describe(auto& type) {
        type.Class("Engine.Texture", Extends<Asset>);
        type.Property("width", &Texture::Width);
        type.Property("height", &Texture::Height);
        type.Property("filter", &Texture::GetFilter, &Texture::SetFilter, ForBoth);
        type.Property("wrap", &Texture::GetWrap, &Texture::SetWrap, ForBoth);
        type.Method("GetPixel", [](Texture& self, int x, int y) { return self.Read({x, y, 1, 1}).At(0, 0); });
        type.Method("EncodeToPNG", &Texture::EncodePng);
    }
    friend EnumType DescribeEnum(Filter) {
        return {"Engine.TextureFilter", {{"Point", Filter::Point}, {"Bilinear", Filter::Bilinear}}};
    }
    friend EnumType DescribeEnum(Wrap) {
        return {"Engine.TextureWrap", {{"Clamp", Wrap::Clamp}, {"Repeat", Wrap::Repeat}}};
    }

protected:
    /// Transparent black.
    Texture(int width, int height);

private:
    friend class Graphics;

    /// Makes its storage on the device, from the pixels that wait, or transparent black.
    void Create();
    void CheckInside(PixelRect area) const;
    /// The device's name for a frame buffer that draws into it.
    unsigned FrameBuffer();

    int width_;
    int height_;
    Image pending_;
    Filter filter_ = Filter::Bilinear;
    Wrap wrap_ = Wrap::Clamp;
    bool samplingChanged_ = true;
    unsigned texture_ = 0;
    unsigned frameBuffer_ = 0;
};

} // namespace tarsk::engine
