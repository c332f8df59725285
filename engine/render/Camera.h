#pragma once

#include "engine/base/Delegate.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::engine {

/// For a component that reworks the picture of the camera on its object. Effects run in the order of the components.
class ImageEffect {
public:
    /// Fills all of `destination`, usually with `Graphics::Blit`.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

protected:
    ~ImageEffect() = default;
};

/// An orthographic camera that looks along its Z axis. Enabled cameras draw every frame, lowest depth first.
/// Screen points are pixels from the lower left of the target. The object's scale does not affect the view.
class Camera final : public Component {
public:
    using Callback = Delegate<"Engine.Camera.CameraCallback", void(Camera* camera)>;

    /// The enabled camera whose object has the tag "MainCamera", or none.
    static Camera* Main();

    /// Draws now, enabled or not.
    void Render();

    PixelRect PixelArea() const;
    float Aspect() const;
    /// Half the width and height of the view, in world units.
    Vector2 HalfExtent() const { return {orthographicSize * Aspect(), orthographicSize}; }

    /// Z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    /// Viewport points run from (0, 0) to (1, 1) across the view.
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 WorldToViewportPoint(Vector3 point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    /// Half the height of the view, in world units.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The part of the target that it draws into, in fractions.
    Rect rect{0, 0, 1, 1};
    float depth = 0;
    LayerMask cullingMask = kAllLayers;
    /// Otherwise it draws over what is there.
    bool clear = true;
    Color backgroundColor = kBlack;
    /// None draws to the screen.
    Handle<RenderTexture> targetTexture;
    Callback onPreRender;
    Callback onPostRender;

    static void Describe(auto& type) {
        type.Class("Engine.Camera", Extends<Component>);
        type.Field("orthographicSize", &Camera::orthographicSize);
        type.Field("nearClipPlane", &Camera::nearClipPlane);
        type.Field("farClipPlane", &Camera::farClipPlane);
        type.Field("rect", &Camera::rect);
        type.Field("depth", &Camera::depth);
        type.Field("cullingMask", &Camera::cullingMask);
        type.Field("clear", &Camera::clear);
        type.Field("backgroundColor", &Camera::backgroundColor);
        type.Field("targetTexture", &Camera::targetTexture);
        type.Field("onPreRender", &Camera::onPreRender, ForScripts);
        type.Field("onPostRender", &Camera::onPostRender, ForScripts);
        type.StaticProperty("main", &Camera::Main);
        type.Property("aspect", &Camera::Aspect);
        type.Method("Render", &Camera::Render);
        type.Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);
        type.Method("WorldToScreenPoint", &Camera::WorldToScreenPoint);
        type.Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint);
        type.Method("WorldToViewportPoint", &Camera::WorldToViewportPoint);
        type.Method("ScreenPointToRay", &Camera::ScreenPointToRay);
    }

private:
    struct Visible {
        Drawable* drawable;
        Drawable::Order order;
        std::size_t sequence;
    };

    void OnEnable() override;
    void OnDisable() override;

    RenderTexture& Target() const;
    Matrix4 CameraToWorld() const;
    void DrawScene(RenderTexture& target, PixelRect area);
    void DrawThroughEffects(PixelRect area);

    bool rendering_ = false;
    /// Kept between frames, so that a frame allocates nothing.
    std::vector<Visible> visible_;
    std::vector<ImageEffect*> effects_;
    Handle<RenderTexture> effectSource_;
    Handle<RenderTexture> effectDestination_;
};

} // namespace tarsk::engine
