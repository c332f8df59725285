#pragma once

#include "engine/base/Delegate.h"
#include "engine/render/Image.h"

#include <string>

struct SDL_Window;
union SDL_Event;

namespace tarsk::engine {

/// The OpenGL ES context and, unless headless, the window that shows the screen scaled to fit. It posts what the
/// player does to `Input`: the mouse is a finger and Escape is the back key.
class Window {
public:
    /// `width` and `height` are the screen's. Throws `Error` when there is no display or no OpenGL ES 3.
    Window(const std::string& title, int width, int height, bool headless);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { Close(); }

    void PumpEvents();
    void Present();
    void KeepScreenOn(bool on);

    /// Also for an interrupt or a termination signal.
    Action closeRequested;
    Delegate<"Engine.Window.Callback", void(bool)> minimized;
    Delegate<"Engine.Window.Callback", void(bool)> focused;

private:
    void Open(const std::string& title);
    void Close();
    void Handle(const SDL_Event& event);
    /// Where the screen lies in a window of that size.
    PixelRect Fitted(int windowWidth, int windowHeight) const;
    Vector2 ToScreen(Vector2 windowPoint) const;
    Vector2 WindowSize() const;

    const Vector2 screen_;
    const bool headless_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace tarsk::engine
