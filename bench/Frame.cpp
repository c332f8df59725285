/*
 * Times one frame of 300 tinted, blended sprites drawn by the engine against the same picture
 * drawn with bare OpenGL ES calls. Layout and Picture feed both sides, so that place, tint and
 * pixels agree, and both map one world unit to one pixel. Each side draws a first frame before the
 * timing starts and ends every frame with glFinish. The "draws" counter of each shows whether they
 * still make the same number of calls.
 */
#include "bench/Benchmarks.h"
#include "bench/OffscreenWindow.h"
#include "bench/Scratch.h"
#include "engine/application/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <cstdlib>
#include <stdexcept>

namespace tarsk::bench {
namespace {

using namespace engine;

// The client's screen when no size is given, one world unit to a pixel, as in the base game.
constexpr int kWidth = 750;
constexpr int kHeight = 1334;
constexpr int kSprites = 300;
constexpr int kSide = 32;

/// Where each sprite is and how it is tinted: the same in the engine and in the baseline.
struct Quad {
    Vector2 position;
    Color color;
};

std::vector<Quad> Layout() {
    // Fifteen to a row, each a little apart.
    std::vector<Quad> quads;
    // There are 20 rows of 15. Sprite 47 is in column 2 and row 3, so it stands at (-240, -420)
    // with the colour (0.13, 0.15, 1, 0.8). Centres are 48 and 60 units apart and a sprite is 32
    // wide, so none overlap. The outermost centres, at 336 across and -600 down, keep every sprite
    // inside the screen.
    for (int i = 0; i < kSprites; ++i) {
        const auto column = static_cast<float>(i % 15);
        const auto row = static_cast<float>(i / 15); // NOLINT(bugprone-integer-division): whole rows.
        quads.push_back({{(column - 7) * 48, (row - 10) * 60}, {column / 15, row / 20, 1, 0.8f}});
    }
    return quads;
}

Image Picture() {
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        // Squares of 8 pixels in a checker, four to a side: pixel (0, 0) is grey and (8, 0) is
        // white.
        for (int x = 0; x < kSide; ++x) image.Set(x, y, (x / 8 + y / 8) % 2 ? kWhite : Color{0.5f, 0.5f, 0.5f, 1});
    }
    return image;
}

void EngineSprites(benchmark::State& state) {
    const Scratch scratch;
    Application application({.package = scratch.Root() / "package",
                             .data = scratch.Root() / "data",
                             .width = kWidth,
                             .height = kHeight,
                             .headless = true,
                             .fixedStep = true,
                             .printLog = false});
    SceneObject& eye = SceneObject::Create("camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    // Half the height of the view in world units, 667, so that 1334 units fill 1334 pixels. The
    // baseline's projection spans the same range.
    eye.AddComponent<Camera>().orthographicSize = kHeight / 2.0f;

    const Handle<Texture> texture = MakeAsset<Texture>(Picture());
    const Handle<Sprite> sprite = Sprite::Create(*texture, {}, Vector2(0.5f));
    // At one pixel to a unit the 32-pixel picture is 32 units wide, the size of the baseline's
    // quad.
    sprite->pixelsPerUnit = 1;
    for (const Quad& quad : Layout()) {
        auto& renderer = SceneObject::Create("sprite").AddComponent<SpriteRenderer>();
        renderer.GetTransform().SetPosition({quad.position, 0});
        renderer.sprite = sprite;
        renderer.color = quad.color;
    }
    // The first frame compiles the shader.
    application.Step();
    // Waits until the drawing is done, so that none of the first frame's work runs on into the
    // timed ones.
    glFinish();
    for (auto _ : state) {
        application.Step();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    // One for each sprite, as in the baseline, or the two do not compare.
    state.counters["draws"] = Graphics::Current().DrawCallCount();
}

/// The same quads as `EngineSprites`, one draw call each as there, in plain OpenGL ES.
void PlainSprites(benchmark::State& state) {
    const OffscreenWindow window(kWidth, kHeight);
    const GLuint program = glCreateProgram();
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, R"(#version 300 es
        layout(location = 0) in vec4 a_position;
        layout(location = 1) in vec2 a_uv;
        uniform mat4 u_objectToClip;
        out vec2 v_uv;
        void main() { gl_Position = u_objectToClip * a_position; v_uv = a_uv; })");
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, R"(#version 300 es
        precision highp float;
        in vec2 v_uv;
        uniform sampler2D u_texture;
        uniform vec4 u_color;
        out vec4 o_color;
        void main() { o_color = texture(u_texture, v_uv) * u_color; })");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here and live on until the program itself is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    const GLint objectToClip = glGetUniformLocation(program, "u_objectToClip");
    const GLint color = glGetUniformLocation(program, "u_color");

    constexpr float h = kSide / 2.0f;
    // Each corner is x, y, u, v, so a corner takes 16 bytes and its texture coordinates start at
    // byte 8. The quad is centred on the origin, from -16 to 16, and is moved into place by its
    // matrix.
    const float corners[] = {-h, -h, 0, 0, h, -h, 1, 0, h, h, 1, 1, -h, h, 0, 1};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const GLushort indices[] = {0, 1, 2, 2, 3, 0};
    GLuint layout = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while the layout is bound. The
    // frame binds only the layout and finds the indices through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the interface takes an offset in the guise of a pointer.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, Picture().Pixels().data());
    // The default filter for shrinking reads mipmaps, which this texture lacks; without this line
    // it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    const std::vector<Quad> quads = Layout();
    const Matrix4 worldToClip = glm::ortho(-kWidth / 2.0f, kWidth / 2.0f, -kHeight / 2.0f, kHeight / 2.0f);
    const auto frame = [&] {
        window.DrawToScreen();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that the target stays opaque: a sprite of alpha 0.8 over
        // 1 gives 0.8 + 1 * 0.2 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(layout);
        // The sampler uniform is never set and so keeps its initial value, unit 0.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        for (const Quad& quad : quads) {
            // The translation is applied before the projection, so positions stay in world units:
            // a centre at x = 336 lands at 336 / 375 = 0.896 in clip space.
            const Matrix4 matrix = glm::translate(worldToClip, Vector3(quad.position, 0));
            // Matrix and tint are set anew for every quad, which is why each needs a draw call of
            // its own.
            glUniformMatrix4fv(objectToClip, 1, GL_FALSE, &matrix[0][0]);
            glUniform4f(color, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
            // With an index buffer bound, the last argument is an offset into it, here its start.
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    };
    frame();
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["draws"] = static_cast<double>(quads.size());

    // The window is still in scope here, and with it the context that these calls need.
    glDeleteTextures(1, &texture);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &layout);
    glDeleteProgram(program);
}

} // namespace

// Wall time is used because waiting in glFinish need not show up as this thread's processor time.
// Only the aggregates of the ten repetitions are reported.
void RegisterFrame() {
    for (const auto& [name, function] :
         {std::pair{std::string(kBaseline), &PlainSprites}, {"sprites", &EngineSprites}}) {
        benchmark::RegisterBenchmark(("Frame/" + name).c_str(), function)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Repetitions(10)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace tarsk::bench
