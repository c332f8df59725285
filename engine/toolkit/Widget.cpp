/*
 * Keeps a widget's size, pivot, depth and colour, and its tie to the panel that draws it. A new
 * size, pivot or colour marks the geometry as changed, while a new depth only tells the panel that
 * its order changed. Enabling hands the widget to the Toolkit, and a change of parent takes it
 * from its panel and hands it over again.
 */
#include "engine/toolkit/Widget.h"

#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk::toolkit {

using namespace engine;

namespace {

int AtLeastTwo(int side) {
    return std::max(side, 2);
}

} // namespace

void Widget::SetPivot(Pivot pivot) {
    Assign(pivot_, pivot);
}

void Widget::SetWidth(int width) {
    SetDimensions(width, height_);
}

void Widget::SetHeight(int height) {
    SetDimensions(width_, height);
}

void Widget::SetDimensions(int width, int height) {
    // Clamped before the comparison, so asking for 1 when the side is already 2 changes nothing.
    width = AtLeastTwo(width);
    height = AtLeastTwo(height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    MarkAsChanged();
}

void Widget::SetDepth(int depth) {
    if (depth_ == depth) return;
    depth_ = depth;
    if (panel_) panel_->NoteOrderChanged();
}

void Widget::SetColor(Color color) {
    Assign(color_, color);
}

Rect Widget::LocalRect() const {
    const Vector2 size(static_cast<float>(width_), static_cast<float>(height_));
    // With a pivot offset of (0.5, 0.5), a 100 by 40 widget starts at (-50, -20).
    const Vector2 min = -PivotOffset(pivot_) * size;
    return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> Widget::WorldCorners() const {
    const Rect rect = LocalRect();
    const Transform& place = GetTransform();
    return {place.TransformPoint({rect.x, rect.y, 0}), place.TransformPoint({rect.x, rect.Max().y, 0}),
            place.TransformPoint(Vector3(rect.Max(), 0)), place.TransformPoint({rect.Max().x, rect.y, 0})};
}

void Widget::OnEnable() {
    contentChanged_ = true;
    Toolkit::Current().Adopt(*this);
}

void Widget::OnDisable() {
    if (panel_) panel_->Remove(*this);
    Toolkit::Current().Release(*this);
}

void Widget::OnParentChanged() {
    LosePanel();
}

void Widget::LosePanel() {
    // A widget that is not active is left alone here, since OnEnable hands it over later.
    if (!IsActiveAndEnabled()) return;
    if (panel_) panel_->Remove(*this);
    Toolkit::Current().Adopt(*this);
}

} // namespace tarsk::toolkit
