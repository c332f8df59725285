/*
 * Keeps a control in CanvasRegistry while it is enabled, answers the hit tests that EventSystem
 * makes over that list, and colours the widget by state. Contains and DrawOrder both measure the
 * widget that Graphic() returns, so what is tinted is also what is touched.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasRegistry.h"
#include "engine/canvas/EventSystem.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Widget.h"

namespace tarsk::canvas {

using namespace engine;

toolkit::Widget* Selectable::Graphic() const {
    return targetGraphic ? targetGraphic.Get() : Owner().GetComponent<toolkit::Widget>();
}

void Selectable::Awake() {
    // Read once, and every tint starts from it, so tints never pile up: a second press gives 0.8
    // of the normal colour, not 0.64. Without a widget here it stays empty and Tint does nothing.
    if (const toolkit::Widget* widget = Graphic()) normalColor_ = widget->GetColor();
    Tint();
}

void Selectable::OnEnable() {
    CanvasRegistry::Current().selectables.push_back(this);
}

void Selectable::OnDisable() {
    std::erase(CanvasRegistry::Current().selectables, this);
    pressed_ = false;
    Tint();
    // IsSelected() is true only when there is a current event system, so the pointer needs no
    // check.
    if (IsSelected()) EventSystem::Current()->SetSelected(nullptr);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable && IsSelected()) EventSystem::Current()->SetSelected(nullptr);
    Tint();
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(this);
}

bool Selectable::IsSelected() const {
    const EventSystem* events = EventSystem::Current();
    return events && events->CurrentSelected() == this;
}

bool Selectable::Contains(Vector2 screenPoint) const {
    const toolkit::Widget* widget = Graphic();
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    if (!widget || !widget->IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return false;
    const std::optional<Vector3> point = canvas->ScreenToWorld(screenPoint);
    if (!point) return false;
    // In the widget's own space the rectangle is upright, whatever the turn or scale of the
    // widget. Points on its edges count as inside.
    const Vector3 local = widget->GetTransform().InverseTransformPoint(*point);
    const Rect rect = widget->LocalRect();
    if (local.x < rect.x || local.y < rect.y || local.x > rect.x + rect.width || local.y > rect.y + rect.height) {
        return false;
    }
    const toolkit::Panel* panel = widget->GetPanel();
    return !panel || panel->IsVisible(*point);
}

std::tuple<int, int, int> Selectable::DrawOrder() const {
    const toolkit::Widget* widget = Graphic();
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const toolkit::Panel* panel = widget ? widget->GetPanel() : nullptr;
    // A missing canvas, panel or widget counts as 0.
    return {canvas ? canvas->sortingOrder : 0, panel ? panel->Depth() : 0, widget ? widget->Depth() : 0};
}

void Selectable::Press(bool down) {
    pressed_ = down;
    Tint();
    if (down) {
        OnPointerDown();
    } else {
        OnPointerUp();
    }
}

void Selectable::Tint() {
    toolkit::Widget* widget = Graphic();
    if (!widget || !normalColor_) return;
    // Not interactable wins over pressed, so a control disabled under the finger turns grey at
    // once.
    if (!interactable_) {
        widget->SetColor(*normalColor_ * disabledColor);
    } else {
        widget->SetColor(pressed_ ? *normalColor_ * pressedColor : *normalColor_);
    }
}

} // namespace tarsk::canvas
