#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/Pivot.h"

#include <array>

namespace tarsk::engine {
class Material;
class Shader;
class Texture;
} // namespace tarsk::engine

namespace tarsk::toolkit {

class DrawCall;
class Panel;

/// The base of everything a panel draws: a rectangle with a pivot, a depth and a colour, that fills its own geometry.
/// The nearest enabled panel on its object or above it draws it; without one it draws nothing. A plain widget draws
/// nothing either, and serves as a rectangle to lay others out by.
///
/// Geometry is made again only when the widget says it changed or its place relative to its panel moved.
class Widget : public engine::Component {
public:
    Pivot GetPivot() const { return pivot_; }
    void SetPivot(Pivot pivot);
    int Width() const { return width_; }
    /// Sizes below 2 become 2.
    void SetWidth(int width);
    int Height() const { return height_; }
    void SetHeight(int height);
    void SetDimensions(int width, int height);
    /// Higher depths draw over lower ones of the same panel.
    int Depth() const { return depth_; }
    void SetDepth(int depth);
    engine::Color GetColor() const { return color_; }
    void SetColor(engine::Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

    /// None while no panel draws it, which is decided when the frame's widgets are batched.
    Panel* GetPanel() const { return panel_; }
    /// The draw call of its panel that draws it, as the last batch grouped them; none while it draws nothing.
    DrawCall* GetDrawCall() const { return drawCall_.Get(); }
    /// The rectangle in the object's coordinates, placed by the pivot.
    engine::Rect LocalRect() const;
    /// Lower left, upper left, upper right, lower right.
    std::array<engine::Vector3, 4> WorldCorners() const;
    /// Its geometry is made again before the next frame is drawn.
    void MarkAsChanged() { contentChanged_ = true; }

    /// Widgets that are next to each other in depth and agree on these three share a draw call.
    virtual engine::Material* GetMaterial() const { return nullptr; }
    virtual engine::Texture* MainTexture() const { return nullptr; }
    virtual engine::Shader* GetShader() const { return nullptr; }

    static void Describe(auto& type) {
        using engine::Extends;
        using engine::ForBoth;
        type.Class("Toolkit.Widget", Extends<engine::Component>);
        type.Property("pivot", &Widget::GetPivot, &Widget::SetPivot, ForBoth);
        type.Property("width", &Widget::Width, &Widget::SetWidth, ForBoth);
        type.Property("height", &Widget::Height, &Widget::SetHeight, ForBoth);
        type.Property("depth", &Widget::Depth, &Widget::SetDepth, ForBoth);
        type.Property("color", &Widget::GetColor, &Widget::SetColor, ForBoth);
        type.Property("alpha", &Widget::Alpha, &Widget::SetAlpha);
        type.Property("panel", &Widget::GetPanel);
        type.Property("drawCall", &Widget::GetDrawCall);
        type.Property("localRect", &Widget::LocalRect);
        type.Method("SetDimensions", &Widget::SetDimensions);
        type.Method("MarkAsChanged", &Widget::MarkAsChanged);
    }

protected:
    /// Appends quads, four vertices each counter-clockwise from the lower left, in the object's coordinates.
    virtual void OnFill(std::vector<engine::Vertex>& /*vertices*/) {}
    /// True when what it filled no longer holds, for a reason that it did not mark itself.
    virtual bool IsStale() const { return false; }

    /// Sets a field that shapes the geometry, and marks the widget changed when the value is new.
    template <class T, class Value>
    void Assign(T& field, Value&& value) {
        if (field == value) return;
        field = std::forward<Value>(value);
        MarkAsChanged();
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    friend class Panel;
    friend class Toolkit;

    /// Looks for its panel again when the frame's widgets are batched.
    void LosePanel();

    Pivot pivot_ = Pivot::Center;
    int width_ = 100;
    int height_ = 100;
    int depth_ = 0;
    engine::Color color_ = engine::kWhite;

    struct BatchKey {
        const engine::Material* material = nullptr;
        const engine::Texture* texture = nullptr;
        const engine::Shader* shader = nullptr;
        bool empty = true;
        bool operator==(const BatchKey&) const = default;
    };

    Panel* panel_ = nullptr;
    engine::Handle<DrawCall> drawCall_;
    /// In the order of registration, which breaks ties of depth.
    std::uint64_t sequence_ = 0;
    std::vector<engine::Vertex> local_;
    /// In the panel's coordinates, with the panel's alpha applied.
    std::vector<engine::Vertex> placed_;
    std::uint64_t placedStamp_ = 0;
    bool contentChanged_ = true;
    bool placementChanged_ = true;
    bool changedInBatch_ = false;
    BatchKey batchKey_;
};

} // namespace tarsk::toolkit
