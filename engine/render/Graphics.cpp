/*
 * Draws meshes and copies pixels with OpenGL ES into the target that the innermost `View` names.
 * `RenderCameras` clears the screen texture and runs the cameras in order of depth; `Present` then
 * copies that texture to the window. Views form a stack through `view_`, so each must end before
 * the one around it. The screen, default material, unit square and white texture are made on first
 * use.
 */
#include "engine/render/Graphics.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Clock.h"

#include <GLES3/gl3.h>

namespace tarsk::engine {
namespace {

void SetBlend(Blend blend) {
    if (blend == Blend::Off) return glDisable(GL_BLEND);
    glEnable(GL_BLEND);
    // The target's alpha builds up as coverage, so that a render texture can be drawn over something in its turn.
    switch (blend) {
    case Blend::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Adds light without adding coverage: the target's alpha stays as it was.
    case Blend::Additive: return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case Blend::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    // Alpha gets a factor of one of its own: 0.5 drawn over 0 stores 0.5, where the colour's
    // factor would store 0.25.
    default: return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Sends as many leading components as the uniform's type has; a uniform of another type is left as
// it is.
void SetNumbers(const Shader::Uniform& uniform, Vector4 value) {
    switch (uniform.type) {
    case GL_FLOAT: return glUniform1fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, 1, &value.x);
    case GL_FLOAT_VEC4: return glUniform4fv(uniform.location, 1, &value.x);
    default: return;
    }
}

PixelRect Whole(const Texture& texture) {
    return {0, 0, texture.Width(), texture.Height()};
}

} // namespace

Graphics::View::View(RenderTexture& target, PixelRect area, const Matrix4& worldToClip)
    : target_(target), area_(area), worldToClip_(worldToClip), outer_(std::exchange(Current().view_, this)) {
    Apply();
}

// The scale of 2 takes -0.5 and 0.5 to -1 and 1, the edges of clip space.
Graphics::View::View(RenderTexture& target)
    : View(target, Whole(target), Compose({}, Quaternion(1, 0, 0, 0), {2, 2, 1})) {}

// The outer view's framebuffer, viewport and scissor must be set again, since GL keeps only the
// latest. Without an outer view, `CurrentView` throws from here on.
Graphics::View::~View() {
    TryCurrent()->view_ = outer_;
    if (outer_) outer_->Apply();
}

void Graphics::View::Apply() const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.FrameBuffer());
    glViewport(area_.x, area_.y, area_.width, area_.height);
    glScissor(area_.x, area_.y, area_.width, area_.height);
    // `glClear` ignores the viewport but obeys the scissor, so a view of part of a target needs
    // the test to keep what lies around it.
    area_ == Whole(target_) ? glDisable(GL_SCISSOR_TEST) : glEnable(GL_SCISSOR_TEST);
}

Graphics::Graphics(int width, int height) : width_(width), height_(height) {
    Image::CheckSize(width, height);
}

// Scripts can destroy any asset that they get hold of, so each of the engine's own is made again when it is gone.

RenderTexture& Graphics::Screen() {
    if (!screen_) screen_ = MakeAsset<RenderTexture>(width_, height_);
    return *screen_;
}

const Material& Graphics::DefaultMaterial() {
    if (!defaultMaterial_) defaultMaterial_ = MakeAsset<Material>(Shader::Find(Shader::kDefaultName));
    return *defaultMaterial_;
}

Mesh& Graphics::UnitSquare() {
    if (!unitSquare_) {
        unitSquare_ = MakeAsset<Mesh>();
        // One unit wide and centred, so under an identity matrix it exactly covers a `View` of a
        // whole target, as `Blit` needs.
        AppendQuad(unitSquare_->EditVertices(), {-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1}, kWhite.Packed());
    }
    return *unitSquare_;
}

Texture& Graphics::WhiteTexture() {
    if (!white_) {
        Image pixel(1, 1);
        pixel.Set(0, 0, kWhite);
        white_ = MakeAsset<Texture>(std::move(pixel));
    }
    return *white_;
}

void Graphics::RenderCameras() {
    drawCalls_ = 0;
    {
        const View screen(Screen());
        Clear(kBlack);
    }
    // An insertion sort is stable, allocates nothing, and survives a depth that is not a number.
    camerasByDepth_.clear();
    for (Camera* camera : cameras_) {
        const auto deeper = [&](const Camera* other) { return other->depth > camera->depth; };
        // Goes before the first deeper camera, so equal depths keep the order of `cameras_`:
        // depths 1, 0, 1 become 0, 1, 1 with the first 1 still ahead of the second.
        camerasByDepth_.insert(std::ranges::find_if(camerasByDepth_, deeper), camera);
    }
    for (Camera* camera : camerasByDepth_) {
        // Asked just before each turn, because the callbacks of an earlier camera can disable a
        // later one.
        if (camera->IsActiveAndEnabled()) Contain([&] { camera->Render(); });
    }
    glFlush();
}

void Graphics::Present(PixelRect area) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor left on by a view would cut both the clear and the copy.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    BlitPixels(Screen(), Whole(Screen()), 0, area);
}

const Graphics::View& Graphics::CurrentView() const {
    if (!view_) throw Error("there is nothing to draw into");
    return *view_;
}

void Graphics::Clear(Color color) {
    // Called only for its throw when there is no view.
    CurrentView();
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Graphics::Draw(Mesh& mesh, const Material& material, const Matrix4& objectToWorld, Texture* texture, int pass) {
    Shader* shader = material.GetShader();
    const Shader::Program* program = shader ? shader->Pass(pass) : nullptr;
    // A missing shader or pass draws nothing and is not counted.
    if (!program) return;
    glUseProgram(program->id);
    SetBlend(shader->BlendMode());
    SetUniforms(*program, material, CurrentView().worldToClip_ * objectToWorld,
                texture ? texture : material.MainTexture());
    mesh.Draw();
    ++drawCalls_;
}

void Graphics::SetUniforms(const Shader::Program& program, const Material& material, const Matrix4& objectToClip,
                           Texture* mainTexture) {
    GLint unit = 0;
    for (const Shader::Uniform& uniform : program.uniforms) {
        if (uniform.type == GL_SAMPLER_2D) {
            Texture* texture = uniform.name == "_MainTex" ? mainTexture : material.GetTexture(uniform.name);
            // Reading the texture that is being drawn into is undefined.
            if (!texture || texture == &view_->target_) texture = &WhiteTexture();
            glActiveTexture(GL_TEXTURE0 + unit);
            texture->Bind();
            // Each sampler takes the next unit, so two samplers of one program never share a
            // binding.
            glUniform1i(uniform.location, unit++);
        } else if (uniform.type == GL_FLOAT_MAT4) {
            const Matrix4 matrix = uniform.name == "_ObjectToClip" ? objectToClip : material.GetMatrix(uniform.name);
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &matrix[0][0]);
        } else if (uniform.name == "_Time") {
            SetNumbers(uniform, Vector4(static_cast<float>(Clock::Current().Time())));
        } else {
            SetNumbers(uniform, material.GetVector(uniform.name, uniform.fallback));
        }
    }
}

void Graphics::Blit(Texture& source, RenderTexture& destination, const Material* material, int pass) {
    if (&source == &destination) throw Error("a texture cannot be drawn into itself");
    // A plain copy runs no shader, does not blend and leaves the draw call count alone.
    if (!material) return CopyPixels(source, Whole(source), destination, Whole(destination));
    const View view(destination);
    Draw(UnitSquare(), *material, Matrix4(1), &source, pass);
}

void Graphics::CopyPixels(Texture& source, PixelRect from, RenderTexture& destination, PixelRect to) {
    // `BlitPixels` rebinds the draw framebuffer behind the views' back. This view turns the
    // scissor off for the copy, and its end puts the outer view's target back.
    const View view(destination);
    BlitPixels(source, from, destination.FrameBuffer(), to);
}

void Graphics::BlitPixels(Texture& source, PixelRect from, unsigned frameBuffer, PixelRect to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.FrameBuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameBuffer);
    // GL wants opposite corners rather than a size: a rectangle at (10, 20) of 100 by 50 runs to
    // (110, 70).
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                      to.y + to.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

} // namespace tarsk::engine
