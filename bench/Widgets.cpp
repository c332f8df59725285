/*
 * Measures what the toolkit costs when it draws 2,000 sprites, against the same quads drawn by
 * plain OpenGL ES. Moving and Still each build a Screen before their timed loop, then step it with
 * or without new positions; Plain builds its own window, shader and buffers and draws the quads
 * itself. Place gives the positions to both sides, and the size, count and tile are shared too, so
 * a change to one of them keeps the comparison fair. A frame on either side ends in glFinish, so
 * the times include the drawing.
 */
#include "bench/Allocations.h"
#include "bench/Benchmarks.h"
#include "bench/OffscreenWindow.h"
#include "bench/ToolkitScreen.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/SpriteWidget.h"
#include "engine/toolkit/Toolkit.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <glm/ext/matrix_clip_space.hpp>

#include <stdexcept>

namespace tarsk::bench {
namespace {

using namespace engine;

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
// Place puts 50 in a row, so this count makes the forty rows; another count changes the number of
// rows, not their width.
constexpr int kSprites = 2000;
constexpr float kSide = 14;

/// Fifty to a row, forty rows, each sprite moving a little to the side every frame.
Vector2 Place(int index, std::int64_t frame) {
    // The shift runs from 0 to 9 and falls back to 0, so x differs between any two successive
    // frames while the grid stays where it is. Sprite 51 in frame 13 has column 1, row 1 and shift
    // 3: x is 15 - 370 + 3 = -352 and y is 30 - 600 = -570.
    const float shift = static_cast<float>(frame % 10);
    return {static_cast<float>(index % 50) * 15 - 370 + shift, static_cast<float>(index / 50) * 30 - 600};
}

/// An application with 2,000 sprites of one atlas in one panel, under a root of the client's design size.
class Screen {
public:
    Screen() : screen_(kWidth, kHeight) {
        SceneObject& root = screen_.Root();
        SceneObject& panel = SceneObject::Create("Panel", &root.GetTransform());
        panel.AddComponent<toolkit::Panel>();

        atlas_ = MakeAsset<toolkit::Atlas>();
        atlas_->texture = MakeAsset<Texture>(ToolkitScreen::Tile());
        // The rectangle covers the whole 32 by 32 tile, as the texture coordinates from 0 to 1 do
        // in Plain. The sprites below ask for it by this name.
        atlas_->sprites["tile"] = {{0, 0, 32, 32}};
        for (int i = 0; i < kSprites; ++i) {
            auto& sprite = SceneObject::Create("sprite", &panel.GetTransform()).AddComponent<toolkit::SpriteWidget>();
            sprite.SetAtlas(atlas_);
            sprite.SetSpriteName("tile");
            sprite.SetDimensions(static_cast<int>(kSide), static_cast<int>(kSide));
            sprite.GetTransform().SetLocalPosition({Place(i, 0), 0});
            sprites_.push_back(&sprite.GetTransform());
        }
        // The first frames compile the shader and make the draw call.
        screen_.Step();
        screen_.Step();
    }

    void Move(std::int64_t frame) {
        for (int i = 0; i < kSprites; ++i)
            sprites_[static_cast<std::size_t>(i)]->SetLocalPosition({Place(i, frame), 0});
    }
    void Step() { screen_.Step(); }

private:
    // Declared first, so the application is there before the atlas and the sprites are made, and
    // is destroyed after the atlas handle is let go.
    ToolkitScreen screen_;
    Handle<toolkit::Atlas> atlas_;
    // Plain pointers into the scene, kept so that Move need not search for the sprites; they own
    // nothing.
    std::vector<Transform*> sprites_;
};

void Moving(benchmark::State& state) {
    Screen screen;
    std::int64_t frame = 0;
    for (auto _ : state) {
        // Counts from 1 because the constructor placed the sprites for frame 0: the first timed
        // frame already moves all of them.
        screen.Move(++frame);
        screen.Step();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["draws"] = Graphics::Current().DrawCallCount();
}

void Still(benchmark::State& state) {
    Screen screen;
    // Counted around the frames alone: the benchmark's own bookkeeping may allocate between them.
    std::uint64_t allocated = 0;
    // Read after the constructor has drawn its two frames, so the refills of the setup are left
    // out of the difference below.
    const std::uint64_t refills = toolkit::Toolkit::Current().Refills();
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        screen.Step();
        allocated += Allocations() - before;
    }
    state.counters["draws"] = Graphics::Current().DrawCallCount();
    // A total over the whole timed loop, unlike the allocations, which kAvgIterations divides by
    // the iterations to give a number for each frame.
    state.counters["refills"] = static_cast<double>(toolkit::Toolkit::Current().Refills() - refills);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

/// The same moving quads, made on the processor each frame and drawn in one call of plain OpenGL ES.
void Plain(benchmark::State& state) {
    const OffscreenWindow window(kWidth, kHeight);
    const GLuint program = glCreateProgram();
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, R"(#version 300 es
        layout(location = 0) in vec4 a_position;
        layout(location = 1) in vec2 a_uv;
        layout(location = 2) in vec4 a_color;
        uniform mat4 u_worldToClip;
        out vec2 v_uv;
        out vec4 v_color;
        void main() { gl_Position = u_worldToClip * a_position; v_uv = a_uv; v_color = a_color; })");
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, R"(#version 300 es
        precision highp float;
        in vec2 v_uv;
        in vec4 v_color;
        uniform sampler2D u_texture;
        out vec4 o_color;
        void main() { o_color = texture(u_texture, v_uv) * v_color; })");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program is only marked here; it goes when the program is deleted at
    // the end.
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    std::vector<Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(kSprites) * 4);
    std::vector<std::uint32_t> indices;
    for (std::uint32_t quad = 0; quad < kSprites; ++quad) {
        // Two triangles share the corners 0 and 2 of a quad: quad 1 gives 4, 5, 6 and 4, 6, 7.
        // This counts on four vertices for each quad, in the order of the sprites. The indices
        // never change, so they are uploaded once.
        for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(quad * 4 + corner);
    }
    GLuint layout = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    glGenBuffers(2, buffers);
    // The vertex array remembers this binding, so it must be bound first; binding it again in a
    // frame brings the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Each attribute pointer below takes the buffer bound at that moment, so this comes before
    // them. The binding itself is not part of the vertex array, which is why the frame binds the
    // buffer again before filling it.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glEnableVertexAttribArray(0);
    // Three floats feed a vec4 in the shader; OpenGL fills the missing w with 1, which makes it a
    // point that the matrix can move.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // NOLINTBEGIN(performance-no-int-to-ptr): the interface takes offsets in the guise of pointers.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the packed bytes to the range 0 to 1, so 255 arrives as 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // NOLINTEND(performance-no-int-to-ptr)

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 ToolkitScreen::Tile().Pixels().data());
    // The default filter reads smaller levels of the texture. Only level 0 is uploaded, so without
    // this line the texture would be incomplete and the quads would not show the tile.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Puts the origin in the middle with one unit to a pixel: x from -375 to 375, y from -667 to
    // 667, the space in which Place counts.
    const Matrix4 worldToClip = glm::ortho(-kWidth / 2.0f, kWidth / 2.0f, -kHeight / 2.0f, kHeight / 2.0f);
    std::int64_t frame = 0;
    const auto draw = [&] {
        ++frame;
        vertices.clear();
        for (int i = 0; i < kSprites; ++i) {
            // Place gives the centre and the quad wants its corner, so half a side is taken off:
            // sprite 0 in frame 1 has its centre at (-369, -600) and its corner at (-376, -607).
            const Vector2 place = Place(i, frame) - Vector2(kSide / 2);
            AppendQuad(vertices, {place.x, place.y, kSide, kSide}, {0, 0, 1, 1}, kWhite.Packed());
        }
        window.DrawToScreen();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "u_worldToClip"), 1, GL_FALSE, &worldToClip[0][0]);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(layout);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        // New storage under the same buffer name, so the attribute pointers set up before stay
        // valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_DYNAMIC_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        // Waits as ToolkitScreen::Step does; otherwise the time would cover little more than
        // handing over the commands.
        glFinish();
    };
    // One frame outside the timing, so that work the driver puts off until the first draw is not
    // measured.
    draw();
    for (auto _ : state) draw();
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["draws"] = 1;

    // The window is a local of this function and still exists here, so the objects are deleted
    // before it goes.
    glDeleteTextures(1, &texture);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &layout);
    glDeleteProgram(program);
}

} // namespace

// Registers the plain version under the baseline's name, beside the two of the toolkit. Real time
// is used because processor time would miss the waiting in glFinish. The first pair spells out its
// type, and the two in braces take theirs from it.
void RegisterWidgets() {
    for (const auto& [name, function] :
         {std::pair{std::string(kBaseline), &Plain}, {"moving", &Moving}, {"still", &Still}}) {
        benchmark::RegisterBenchmark(("Widgets/" + name).c_str(), function)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Repetitions(10)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace tarsk::bench
