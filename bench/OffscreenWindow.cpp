/*
 * Opens a hidden SDL window with an OpenGL ES context and attaches a texture of the requested size
 * to a frame buffer of its own. The constructor leaves that frame buffer bound, and `DrawToScreen`
 * binds it again for drawing with a matching viewport. `Close` serves both the destructor and a
 * constructor that fails halfway, so it has to cope with members that are still null.
 */
#include "bench/OffscreenWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <stdexcept>
#include <string>

namespace tarsk::bench {

OffscreenWindow::OffscreenWindow(int width, int height) : width_(width), height_(height) {
    // The driver is chosen during initialisation, so the hint comes first; override priority makes
    // it win over an environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1, 1,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        // The message is copied before `Close`, whose SDL calls may replace it. A throwing
        // constructor never reaches the destructor, hence the explicit `Close`.
        const std::string reason = SDL_GetError();
        Close();
        throw std::runtime_error(reason);
    }
    SDL_GL_SetSwapInterval(0);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
}

void OffscreenWindow::Close() {
    // OpenGL names can be deleted only while their context lives, so they go first, then the
    // context, then the window.
    if (context_) {
        glDeleteFramebuffers(1, &frameBuffer_);
        glDeleteTextures(1, &texture_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

OffscreenWindow::~OffscreenWindow() {
    Close();
}

void OffscreenWindow::DrawToScreen() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, width_, height_);
}

GLuint CompileStage(GLenum kind, const char* source) {
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw std::runtime_error("the baseline's shader does not compile");
    return stage;
}

} // namespace tarsk::bench
