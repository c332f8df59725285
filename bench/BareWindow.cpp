// The baseline of start-up: the least that the client's headless run of one frame does. It opens the window as the
// client does, clears the screen once and ends. Given a number of frames and a rate, it goes on clearing the screen
// that many times at that rate and sleeps between them, as an idle client would at best.
//
// With "--draw" it also draws one picture over the whole screen through a shader of its own, blended as the client's
// widgets are: the least that showing anything costs, most of it the renderer's compiling of that shader.
#include "bench/OffscreenWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

void Clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// A picture of the screen's size, with its shader, its corners and its pixels on the device.
class Picture {
public:
    explicit Picture(int width, int height) {
        program_ = glCreateProgram();
        const GLuint vertex = tarsk::bench::CompileStage(GL_VERTEX_SHADER, R"(#version 300 es
            layout(location = 0) in vec2 a_position;
            out vec2 v_uv;
            void main() { gl_Position = vec4(a_position, 0, 1); v_uv = a_position * 0.5 + 0.5; })");
        const GLuint fragment = tarsk::bench::CompileStage(GL_FRAGMENT_SHADER, R"(#version 300 es
            precision mediump float;
            in vec2 v_uv;
            uniform sampler2D u_texture;
            out vec4 o_color;
            void main() { o_color = texture(u_texture, v_uv); })");
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        glDeleteShader(vertex);
        glDeleteShader(fragment);

        constexpr std::array<float, 8> kCorners{-1, -1, 1, -1, -1, 1, 1, 1};
        glGenVertexArrays(1, &layout_);
        glBindVertexArray(layout_);
        glGenBuffers(1, &corners_);
        glBindBuffer(GL_ARRAY_BUFFER, corners_);
        glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

        // Half the screen's size, as the client's splash is, and seen through.
        const int side = std::max(width, height) / 2;
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0x80C08040);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() {
        glDeleteTextures(1, &texture_);
        glDeleteBuffers(1, &corners_);
        glDeleteVertexArrays(1, &layout_);
        glDeleteProgram(program_);
    }

    void Draw() const {
        glUseProgram(program_);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(layout_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

private:
    GLuint program_ = 0;
    GLuint layout_ = 0;
    GLuint corners_ = 0;
    GLuint texture_ = 0;
};

} // namespace

int main(int argc, char** argv) try {
    std::vector<std::string_view> numbers;
    bool draw = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        argument == "--draw" ? void(draw = true) : numbers.push_back(argument);
    }

    // The client's screen when no size is given.
    const tarsk::bench::OffscreenWindow window(750, 1334);
    window.DrawToScreen();
    std::optional<Picture> picture;
    if (draw) picture.emplace(window.Width(), window.Height());
    const auto frame = [&] {
        Clear();
        if (picture) picture->Draw();
        glFinish();
    };
    frame();

    const long frames = numbers.empty() ? 1 : std::strtol(numbers[0].data(), nullptr, 10);
    const long rate = numbers.size() < 2 ? 30 : std::strtol(numbers[1].data(), nullptr, 10);
    const auto period = std::chrono::steady_clock::duration(std::chrono::seconds(1)) / std::max(rate, 1L);
    auto due = std::chrono::steady_clock::now();
    for (long count = 1; count < frames; ++count) {
        due += period;
        std::this_thread::sleep_until(due);
        for (SDL_Event event; SDL_PollEvent(&event);) {
        }
        frame();
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}
