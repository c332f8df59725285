#pragma once

struct SDL_Window;

using GLenum = unsigned int;
using GLuint = unsigned int;

namespace tarsk::bench {

/// An OpenGL ES 3 context on SDL's offscreen driver, opened as the client opens its headless window: a window of one
/// pixel, and a screen of the given size in a frame buffer of its own. Only SDL and OpenGL ES, so that what the
/// engine adds to this can be measured.
class OffscreenWindow {
public:
    /// Throws `std::runtime_error` when there is no OpenGL ES 3.
    OffscreenWindow(int width, int height);
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;
    ~OffscreenWindow();

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Binds the screen's frame buffer for drawing, over all of it.
    void DrawToScreen() const;

private:
    void Close();

    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    unsigned texture_ = 0;
    unsigned frameBuffer_ = 0;
};

/// A shader stage of a baseline; throws `std::runtime_error` when it does not compile.
GLuint CompileStage(GLenum kind, const char* source);

} // namespace tarsk::bench
