/*
 * Keeps an image on the graphics device and creates it there only when it is first needed. Bind is
 * the way in: it creates the storage on the first call and applies changed sampling settings.
 * Drawing into the texture, Write and Read all pass through it, so they need a current GL context,
 * while the constructor and the setters do not.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <array>

namespace tarsk::engine {

Texture::Texture(int width, int height) : width_(width), height_(height) {
    Image::CheckSize(width, height);
}

// Names that are still 0 were never created, so a texture that was never bound makes no GL call
// here.
Texture::~Texture() {
    if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

// Only notes the change, since GL sets parameters on the bound texture; the next Bind passes it
// on.
void Texture::SetFilter(Filter filter) {
    filter_ = filter;
    samplingChanged_ = true;
}

void Texture::SetWrap(Wrap wrap) {
    wrap_ = wrap;
    samplingChanged_ = true;
}

void Texture::Bind() {
    if (texture_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
    } else {
        Create();
    }
    // The flag starts out true, so the first Bind always sets the filters. GL's default minifying
    // filter wants mipmaps, which this texture does not have.
    if (!std::exchange(samplingChanged_, false)) return;
    const GLint filter = filter_ == Filter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrap_ == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::Create() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (pending_.Width() > 0) {
        // Moves the waiting pixels into a local, so their memory is freed once they are uploaded.
        const Image image = std::exchange(pending_, {});
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
        return;
    }
    // A texture made without pixels is drawn into. The device clears its storage far faster than a screen's worth of
    // pixels could be made and sent, and without holding them twice.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // A clear affects the bound draw frame buffer and obeys the scissor test. Both are saved and
    // put back, because Create can run in the middle of drawing.
    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    // texture_ is already set, so the Bind inside FrameBuffer does not come back to Create.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FrameBuffer());
    glDisable(GL_SCISSOR_TEST);
    constexpr std::array<GLfloat, 4> kTransparent{};
    glClearBufferfv(GL_COLOR, 0, kTransparent.data());
    if (scissored) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

unsigned Texture::FrameBuffer() {
    if (frameBuffer_) return frameBuffer_;
    Bind();
    // Through the read binding, which leaves alone whatever is being drawn into.
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    return frameBuffer_;
}

void Texture::CheckInside(PixelRect area) const {
    // Subtracting avoids the overflow that x + width could cause. In a texture 64 wide, x = 60
    // allows a width of 4 but not 5.
    if (area.x < 0 || area.y < 0 || area.width > width_ - area.x || area.height > height_ - area.y) {
        throw Error("the area lies outside the texture \"{}\"", Name());
    }
}

// Binding first uploads any waiting pixels, so the new ones land on top of them.
void Texture::Write(int x, int y, const Image& pixels) {
    CheckInside({x, y, pixels.Width(), pixels.Height()});
    Bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.Width(), pixels.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.Pixels().data());
}

Image Texture::Read(PixelRect area) {
    CheckInside(area);
    Image image(area.width, area.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FrameBuffer());
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return image;
}

} // namespace tarsk::engine
