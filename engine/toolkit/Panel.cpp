/*
 * Gathers the geometry of a panel's widgets into shared meshes and redoes only what changed.
 * Rebuild drives it: Place brings each widget's vertices into panel coordinates with the panel's
 * alpha, then either Regroup sorts and batches everything anew or Fill rewrites just the draw
 * calls that hold a changed widget. The flag orderChanged_ chooses between the two; whatever
 * alters membership, order or batch keys must set it, because groupStarts_ holds indexes into
 * widgets_ that a new order makes wrong. Clipping and alpha are worked out by walking up through
 * the enabled panels above.
 */
#include "engine/toolkit/Panel.h"

#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Toolkit.h"
#include "engine/toolkit/Widget.h"

#include <algorithm>
#include <cmath>

namespace tarsk::toolkit {

using namespace engine;

namespace {

/// What decides a widget's draw call. A widget without geometry takes part in none.
bool SameBatch(const Widget& left, const Widget& right) {
    return left.GetMaterial() == right.GetMaterial() && left.MainTexture() == right.MainTexture() &&
           left.GetShader() == right.GetShader();
}

/// The newest change of any place from the widget's object up to, not including, the panel's.
std::uint64_t PlaceStamp(const Transform& widget, const Transform& panel) {
    // The panel's own stamp stays out because placed vertices are relative to the panel, so moving
    // it leaves them valid.
    std::uint64_t stamp = 0;
    for (const Transform* place = &widget; place && place != &panel; place = place->Parent()) {
        stamp = std::max(stamp, place->ChangeStamp());
    }
    return stamp;
}

} // namespace

void Panel::SetDepth(int depth) {
    depth_ = depth;
}

// The clamp keeps every product in FinalAlpha between 0 and 1, which Place relies on to fit the
// faded alpha into one byte. Nothing is marked here, since Rebuild compares the final alpha
// itself.
void Panel::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.f, 1.f);
}

float Panel::FinalAlpha() const {
    const Panel* parent = ParentPanel();
    return parent ? alpha_ * parent->FinalAlpha() : alpha_;
}

// The search starts at the owner's parent, so a panel is never its own parent, and disabled panels
// are passed over: they neither fade nor clip what lies below them.
Panel* Panel::ParentPanel() const {
    for (const SceneObject* object = Owner().Parent(); object; object = object->Parent()) {
        for (Component* component : object->Components()) {
            auto* panel = dynamic_cast<Panel*>(component);
            if (panel && panel->IsActiveAndEnabled()) return panel;
        }
    }
    return nullptr;
}

int Panel::ClipCount() const {
    int count = 0;
    for (const Panel* panel = this; panel; panel = panel->ParentPanel()) count += panel->HasClipping() ? 1 : 0;
    return count;
}

Vector4 Panel::DrawCallClipRange() const {
    return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z * 0.5f,
            baseClipRegion.w * 0.5f};
}

// A point exactly on the edge counts as inside. With the default region and an offset of (0, -50)
// the range is (0, -50, 150, 100), so a local y of 50 is still visible and 51 is not.
bool Panel::IsVisible(Vector3 worldPoint) const {
    for (const Panel* panel = this; panel; panel = panel->ParentPanel()) {
        if (!panel->HasClipping()) continue;
        const Vector3 local = panel->GetTransform().InverseTransformPoint(worldPoint);
        const Vector4 range = panel->DrawCallClipRange();
        if (std::abs(local.x - range.x) > range.z || std::abs(local.y - range.y) > range.w) return false;
    }
    return true;
}

void Panel::OnEnable() {
    Toolkit::Current().Add(*this);
    // The widgets below that a panel higher up draws now belong to this one.
    for (Widget* widget : Owner().GetComponentsInChildren<Widget>()) widget->LosePanel();
}

void Panel::OnDisable() {
    Toolkit::Current().Remove(*this);
    // Widgets let go first, so that none still points at a draw call when it ends.
    ReleaseWidgets();
    for (const Handle<DrawCall>& drawCall : drawCalls_) {
        if (drawCall) drawCall->End();
    }
    drawCalls_.clear();
    drawCallsInUse_ = 0;
}

void Panel::ReleaseWidgets() {
    // Both loops run over copies, because Remove erases from widgets_. The second detaches
    // whatever the first left in the list.
    for (Widget* widget : std::vector(widgets_)) widget->LosePanel();
    for (Widget* widget : std::vector(widgets_)) Remove(*widget);
}

void Panel::Add(Widget& widget) {
    widget.panel_ = this;
    // Numbers only grow, so among widgets of equal depth the one added last sorts last.
    widget.sequence_ = ++widgetSequence_;
    // Vertices placed for a former panel are in that panel's coordinates, and the stamp alone
    // might not show the difference.
    widget.placementChanged_ = true;
    widgets_.push_back(&widget);
    orderChanged_ = true;
}

void Panel::Remove(Widget& widget) {
    std::erase(widgets_, &widget);
    widget.panel_ = nullptr;
    widget.drawCall_ = nullptr;
    orderChanged_ = true;
}

// Works in two stages: local_ holds the widget's own unfaded vertices, and placed_ is derived from
// it. Starting from local_ each time keeps repeated fades from multiplying into each other.
bool Panel::Place(Widget& widget, float alpha, bool alphaChanged) {
    if (widget.contentChanged_ || widget.IsStale()) {
        widget.local_.clear();
        widget.OnFill(widget.local_);
        widget.contentChanged_ = false;
        widget.placementChanged_ = true;
        // Its material or texture may have changed with its content, and so may whether it draws at all.
        const Widget::BatchKey key{widget.GetMaterial(), widget.MainTexture(), widget.GetShader(),
                                   widget.local_.empty()};
        if (key != std::exchange(widget.batchKey_, key)) orderChanged_ = true;
    }
    const Transform& place = widget.GetTransform();
    const std::uint64_t stamp = PlaceStamp(place, GetTransform());
    if (!widget.placementChanged_ && !alphaChanged && stamp == widget.placedStamp_) return false;

    const Matrix4 toPanel = GetTransform().WorldToLocal() * place.LocalToWorld();
    widget.placed_.resize(widget.local_.size());
    for (std::size_t i = 0; i < widget.local_.size(); ++i) {
        Vertex vertex = widget.local_[i];
        vertex.position = TransformPoint(toPanel, vertex.position);
        // Alpha is the top byte of the colour: 200 under a panel alpha of 0.5 becomes 100, and the
        // lower three bytes stay as they are.
        const auto faded = static_cast<std::uint32_t>(std::lround(static_cast<float>(vertex.color >> 24) * alpha));
        vertex.color = (vertex.color & 0x00FFFFFF) | faded << 24;
        widget.placed_[i] = vertex;
    }
    widget.placedStamp_ = stamp;
    widget.placementChanged_ = false;
    return true;
}

void Panel::Rebuild() {
    const float alpha = FinalAlpha();
    // placedAlpha_ starts at -1, which no final alpha equals, so the first run places every
    // widget.
    const bool alphaChanged = alpha != std::exchange(placedAlpha_, alpha);
    // Marks, per draw call, whether one of its widgets moved.
    bool anyPlaced = false;
    for (Widget* widget : widgets_) {
        widget->changedInBatch_ = Place(*widget, alpha, alphaChanged);
        anyPlaced = anyPlaced || widget->changedInBatch_;
    }
    // Tested only after the loop, since Place sets the flag when a batch key changes. Regroup
    // fills every draw call in use, so the marks are not needed then.
    if (std::exchange(orderChanged_, false)) return Regroup();
    if (!anyPlaced) return;
    for (std::size_t group = 0; group < drawCallsInUse_; ++group) {
        const std::size_t first = groupStarts_[group];
        const std::size_t last = groupStarts_[group + 1];
        const bool changed = std::any_of(widgets_.begin() + static_cast<std::ptrdiff_t>(first),
                                         widgets_.begin() + static_cast<std::ptrdiff_t>(last),
                                         [](const Widget* widget) { return widget->changedInBatch_; });
        if (changed) Fill(*drawCalls_[group], first, last);
    }
}

void Panel::Regroup() {
    // Widgets without geometry go last, where they break no batch.
    std::ranges::stable_sort(widgets_, [](const Widget* left, const Widget* right) {
        const bool leftEmpty = left->placed_.empty();
        const bool rightEmpty = right->placed_.empty();
        // Exactly one side is empty here, and the left goes first when the empty one is the right.
        if (leftEmpty != rightEmpty) return rightEmpty;
        return std::tie(left->depth_, left->sequence_) < std::tie(right->depth_, right->sequence_);
    });
    groupStarts_.clear();
    std::size_t drawn = 0;
    while (drawn < widgets_.size() && !widgets_[drawn]->placed_.empty()) ++drawn;
    for (std::size_t i = 0; i < drawn; ++i) {
        // Only neighbours are compared, so materials A, B, A make three draw calls; merging the
        // two A's would change what draws over what.
        if (i == 0 || !SameBatch(*widgets_[i - 1], *widgets_[i])) groupStarts_.push_back(i);
    }
    drawCallsInUse_ = groupStarts_.size();
    // The closing entry gives the last group its end and must come after the count is taken. Two
    // widgets of one batch, one of another and two empty ones give starts 0, 2, 3 with two draw
    // calls in use.
    groupStarts_.push_back(drawn);

    for (std::size_t group = 0; group < drawCallsInUse_; ++group) {
        const Widget& first = *widgets_[groupStarts_[group]];
        if (group == drawCalls_.size()) drawCalls_.emplace_back();
        Handle<DrawCall>& drawCall = drawCalls_[group];
        // Draw calls are reused by position, and one whose material, texture or shader differs is
        // ended and replaced.
        if (!drawCall || !drawCall->Matches(first.GetMaterial(), first.MainTexture(), first.GetShader())) {
            if (drawCall) drawCall->End();
            drawCall = &ObjectStore::Current().Adopt(std::unique_ptr<DrawCall>(
                new DrawCall(*this, first.GetMaterial(), first.MainTexture(), first.GetShader())));
        }
        Fill(*drawCall, groupStarts_[group], groupStarts_[group + 1]);
        for (std::size_t i = groupStarts_[group]; i < groupStarts_[group + 1]; ++i) widgets_[i]->drawCall_ = drawCall;
    }
    for (std::size_t i = groupStarts_.back(); i < widgets_.size(); ++i) widgets_[i]->drawCall_ = nullptr;
    // Surplus draw calls are hidden but kept, so a later Regroup can take them up again; Fill
    // shows them.
    for (std::size_t unused = drawCallsInUse_; unused < drawCalls_.size(); ++unused) {
        if (drawCalls_[unused]) drawCalls_[unused]->SetShown(false);
    }
}

void Panel::Fill(DrawCall& drawCall, std::size_t first, std::size_t last) {
    ++Toolkit::Current().refills_;
    std::vector<Vertex>& vertices = drawCall.mesh_->EditVertices();
    vertices.clear();
    for (std::size_t i = first; i < last; ++i) {
        vertices.insert(vertices.end(), widgets_[i]->placed_.begin(), widgets_[i]->placed_.end());
    }
    drawCall.SetShown(true);
}

// With `first` at 10 and three draw calls in use, they get 10, 11 and 12, and 13 is returned for
// whoever comes next.
int Panel::AssignQueues(int first) {
    for (std::size_t i = 0; i < drawCallsInUse_; ++i) drawCalls_[i]->SetRenderQueue(first++);
    return first;
}

} // namespace tarsk::toolkit
