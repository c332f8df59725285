#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/toolkit/DrawCall.h"

namespace tarsk::toolkit {

class Widget;

/// Draws the widgets below it that have no nearer panel, in as few draw calls as their depths allow, and may clip
/// them to a rectangle, with soft edges or by a texture's alpha. Panels nest: a clipping panel inside another is
/// clipped by both, and a panel's alpha multiplies into everything below it.
///
/// Panels draw in the order of their depth; within a panel, widgets of higher depth draw over lower ones.
class Panel final : public engine::Component {
public:
    enum class Clipping { None, SoftClip, TextureMask };
    using ClipMove = engine::Delegate<"Toolkit.Panel.OnClippingMoved", void(Panel* panel)>;

    int Depth() const { return depth_; }
    void SetDepth(int depth);
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    /// Its alpha times that of the panels above it.
    float FinalAlpha() const;

    /// The nearest enabled panel above this one.
    Panel* ParentPanel() const;
    /// How many of this panel and those above it clip.
    int ClipCount() const;
    bool HasClipping() const { return clipping != Clipping::None; }
    /// The clip region in the panel's coordinates, moved by the offset: centre x and y, then half width and height.
    engine::Vector4 DrawCallClipRange() const;
    /// Whether a point lies inside the clip region of this panel and of every one above it.
    bool IsVisible(engine::Vector3 worldPoint) const;

    const std::vector<Widget*>& Widgets() const { return widgets_; }
    /// The draw calls that drew in the last frame, in their order.
    std::span<const engine::Handle<DrawCall>> DrawCalls() const { return {drawCalls_.data(), drawCallsInUse_}; }

    Clipping clipping = Clipping::None;
    /// Centre x and y, width and height, in the panel's coordinates.
    engine::Vector4 baseClipRegion{0, 0, 300, 200};
    /// Moves the region; a scroll view moves it opposite to its content.
    engine::Vector2 clipOffset{0};
    /// How far inside each edge clipped pixels fade out.
    engine::Vector2 clipSoftness{4};
    /// For `TextureMask`: its alpha, stretched over the region, is how much shows.
    engine::Handle<engine::Texture> clipTexture;
    /// Before depth: a higher order draws over every panel of a lower one.
    int sortingOrder = 0;
    /// Heard whenever the clip region moves with the content, as a scroll view or a spring moves it.
    ClipMove onClipMove;

    static void Describe(auto& type) {
        using engine::Extends;
        using engine::ForBoth;
        type.Class("Toolkit.Panel", Extends<engine::Component>);
        type.Property("depth", &Panel::Depth, &Panel::SetDepth, ForBoth);
        type.Property("alpha", &Panel::Alpha, &Panel::SetAlpha, ForBoth);
        type.Property("finalAlpha", &Panel::FinalAlpha);
        type.Property("parentPanel", &Panel::ParentPanel);
        type.Property("clipCount", &Panel::ClipCount);
        type.Property("drawCallClipRange", &Panel::DrawCallClipRange);
        type.Method("IsVisible", &Panel::IsVisible);
        type.Field("clipping", &Panel::clipping);
        type.Field("baseClipRegion", &Panel::baseClipRegion);
        type.Field("clipOffset", &Panel::clipOffset);
        type.Field("clipSoftness", &Panel::clipSoftness);
        type.Field("clipTexture", &Panel::clipTexture);
        type.Field("sortingOrder", &Panel::sortingOrder);
        type.Field("onClipMove", &Panel::onClipMove, engine::ForScripts);
    }
    friend engine::EnumType DescribeEnum(Clipping) {
        using enum Clipping;
        return {"Toolkit.Panel.Clipping", {{"None", None}, {"SoftClip", SoftClip}, {"TextureMask", TextureMask}}};
    }

private:
    friend class DrawCall;
    friend class Toolkit;
    friend class Widget;

    void OnEnable() override;
    void OnDisable() override;

    void Add(Widget& widget);
    void Remove(Widget& widget);
    void NoteOrderChanged() { orderChanged_ = true; }
    /// Places what changed, and groups the widgets into draw calls when their order or materials changed.
    void Rebuild();
    /// True when the widget's geometry in the panel changed.
    bool Place(Widget& widget, float alpha, bool alphaChanged);
    void Regroup();
    void Fill(DrawCall& drawCall, std::size_t first, std::size_t last);
    void ReleaseWidgets();
    /// From `first` on, in their order. Gives the next free queue.
    int AssignQueues(int first);

    int depth_ = 0;
    float alpha_ = 1;
    std::vector<Widget*> widgets_;
    std::vector<engine::Handle<DrawCall>> drawCalls_;
    std::size_t drawCallsInUse_ = 0;
    /// Where each draw call's widgets begin in `widgets_`, and one past the end.
    std::vector<std::size_t> groupStarts_;
    std::uint64_t widgetSequence_ = 0;
    float placedAlpha_ = -1;
    bool orderChanged_ = true;
};

} // namespace tarsk::toolkit
