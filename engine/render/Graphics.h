#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace tarsk::engine {

class Camera;
class Drawable;

/// Draws, on the OpenGL ES context that is current. The screen is a render texture of a fixed size: the window only
/// shows it, so a headless run has the same pixels, and they can be read until the next frame is drawn.
class Graphics final : public Service<Graphics> {
public:
    /// While it exists, drawing goes to this area of this target. Views nest.
    class View {
    public:
        View(RenderTexture& target, PixelRect area, const Matrix4& worldToClip);
        /// All of the target, which spans -0.5 to 0.5 both ways.
        explicit View(RenderTexture& target);
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        ~View();

    private:
        friend class Graphics;

        void Apply() const;

        RenderTexture& target_;
        PixelRect area_;
        Matrix4 worldToClip_;
        const View* outer_;
    };

    Graphics(int width, int height);

    RenderTexture& Screen();
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Clears the screen and lets the enabled cameras draw.
    void RenderCameras();
    /// Shows the screen in this area of the window, with black around it.
    void Present(PixelRect area);

    /// These two need a `View`. `texture` takes the place of the material's main texture.
    void Clear(Color color);
    void Draw(Mesh& mesh, const Material& material, const Matrix4& objectToWorld, Texture* texture = nullptr,
              int pass = 0);

    /// Stretches `source` over all of `destination` through a pass of the material; without one it copies.
    void Blit(Texture& source, RenderTexture& destination, const Material* material = nullptr, int pass = 0);
    void CopyPixels(Texture& source, PixelRect from, RenderTexture& destination, PixelRect to);

    const Material& DefaultMaterial();
    Mesh& UnitSquare();
    Texture& WhiteTexture();

    /// Since the cameras last began to draw.
    int DrawCallCount() const { return drawCalls_; }

    static void Describe(auto& type) {
        type.Class("Engine.Screen");
        type.StaticProperty("width", &Graphics::Width);
        type.StaticProperty("height", &Graphics::Height);
        type.StaticMethod("Blit", &Graphics::Blit, Omittable{2});
    }

private:
    friend class Camera;
    friend class Drawable;

    const View& CurrentView() const;
    void SetUniforms(const Shader::Program& program, const Material& material, const Matrix4& objectToClip,
                     Texture* mainTexture);
    void BlitPixels(Texture& source, PixelRect from, unsigned frameBuffer, PixelRect to);

    const int width_;
    const int height_;
    Handle<RenderTexture> screen_;
    Handle<Material> defaultMaterial_;
    Handle<Mesh> unitSquare_;
    Handle<Texture> white_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> camerasByDepth_;
    std::vector<Drawable*> drawables_;
    const View* view_ = nullptr;
    int drawCalls_ = 0;
};

} // namespace tarsk::engine
