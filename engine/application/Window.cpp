/*
 * Opens the SDL window with its OpenGL ES context, shows the finished screen in it and turns SDL's
 * events into input and callbacks. The screen keeps the size it was made with while the window may
 * take another, so Fitted works out where the screen lies. Present and ToScreen both rely on it,
 * which keeps a touch on the spot that the player sees. Present measures the window in pixels and
 * ToScreen in the units of mouse events, which differ on a high-density display.
 */
#include "engine/application/Window.h"

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"

#include <SDL.h>

namespace tarsk::engine {
namespace {

// Keys without a counterpart give None, which Handle drops. Typed characters arrive separately, as
// text events.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return Key::None;
    }
}

} // namespace

Window::Window(const std::string& title, int width, int height, bool headless)
    : screen_(width, height), headless_(headless) {
    try {
        Open(title);
    } catch (const Error&) {
        // The destructor does not run when a constructor throws, so what was opened so far is
        // released here.
        Close();
        throw;
    }
}

void Window::Open(const std::string& title) {
    // SDL picks its driver during initialisation, so the hint comes first. The override priority
    // makes it win over the environment variable.
    if (headless_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Otherwise SDL would also report a touch as a mouse event, and it would be posted twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("cannot open the display: {}", SDL_GetError());
    // These attributes take effect when the window and context are created, so they must be set
    // before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // A phone's screen is often taller than a monitor.
    Vector2 size = headless_ ? Vector2(1) : screen_;
    if (SDL_Rect room; !headless_ && SDL_GetDisplayUsableBounds(0, &room) == 0) {
        // Shrinks but does not enlarge. A 1080 by 2400 screen on a desktop with 1920 by 1080
        // usable is scaled by 0.92 * 1080 / 2400 = 0.414, to about 447 by 994.
        size *= std::min({1.0f, 0.92f * room.w / size.x, 0.92f * room.h / size.y});
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, RoundToInt(size.x),
                               RoundToInt(size.y), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw Error("cannot open a window: {}", SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) throw Error("OpenGL ES 3 is not available: {}", SDL_GetError());
    // The application keeps its own frame rate.
    SDL_GL_SetSwapInterval(0);
}

// Also runs after an Open that stopped halfway, hence the checks. The context goes before its
// window, and SDL_Quit shuts down every SDL subsystem, not just video.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Window::KeepScreenOn(bool on) {
    on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::Present() {
    if (headless_) return;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    Graphics::Current().Present(Fitted(width, height));
    SDL_GL_SwapWindow(window_);
}

PixelRect Window::Fitted(int windowWidth, int windowHeight) const {
    // The smaller ratio makes the whole screen fit, with bars on the sides left over. A 1080 by
    // 1920 screen in a 1000 by 960 window is scaled by 0.5 to 540 by 960 and starts at x 230.
    const Vector2 size = screen_ * std::min(windowWidth / screen_.x, windowHeight / screen_.y);
    // At least one pixel, so that ToScreen does not divide by zero in a window without area.
    const int width = std::max(1, RoundToInt(size.x));
    const int height = std::max(1, RoundToInt(size.y));
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

Vector2 Window::WindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

Vector2 Window::ToScreen(Vector2 windowPoint) const {
    const Vector2 window = WindowSize();
    const PixelRect area = Fitted(Truncate(window.x), Truncate(window.y));
    // SDL counts y down from the top, the screen counts it up. In the window of 1000 by 960 above,
    // the point (500, 240) becomes (500, 720), then (270, 720) within the area, then (540, 1440)
    // on the screen. A point on the bars comes out beyond the screen's edges; it is not clamped.
    return (Vector2(windowPoint.x, window.y - windowPoint.y) - Vector2(area.x, area.y)) * screen_ /
           Vector2(area.width, area.height);
}

void Window::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Handle(const SDL_Event& event) {
    using enum Touch::Phase;
    Input& input = Input::Current();
    const auto postMouse = [&](Touch::Phase phase, int x, int y) {
        input.Post(Input::FingerEvent{0, phase, ToScreen({x, y})});
    };
    const auto postFinger = [&](Touch::Phase phase) {
        // SDL gives finger positions as fractions of the window, from 0 to 1, unlike those of the
        // mouse.
        const Vector2 point = Vector2(event.tfinger.x, event.tfinger.y) * WindowSize();
        input.Post(Input::FingerEvent{static_cast<int>(event.tfinger.fingerId), phase, ToScreen(point)});
    };

    switch (event.type) {
    case SDL_QUIT: return closeRequested();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        return postMouse(event.type == SDL_MOUSEBUTTONDOWN ? Began : Ended, event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
        // Motion counts while the left button is down; a hovering mouse is no finger.
        if (event.motion.state & SDL_BUTTON_LMASK) postMouse(Moved, event.motion.x, event.motion.y);
        return;
    case SDL_FINGERDOWN: return postFinger(Began);
    case SDL_FINGERMOTION: return postFinger(Moved);
    case SDL_FINGERUP: return postFinger(Ended);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const Key key = KeyOf(event.key.keysym.sym); key != Key::None) {
            input.Post(Input::KeyEvent{key, event.type == SDL_KEYDOWN});
        }
        return;
    case SDL_TEXTINPUT: return input.Post(std::string(event.text.text));
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return minimized(true);
        case SDL_WINDOWEVENT_RESTORED: return minimized(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return focused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return focused(false);
        default: return;
        }
    default: return;
    }
}

} // namespace tarsk::engine
