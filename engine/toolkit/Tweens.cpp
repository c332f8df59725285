/*
 * Connects the alpha and colour tweens to the components they change: Current reads the value a
 * tween can start from, and Apply writes each interpolated one. The component is looked up on
 * every call.
 */
#include "engine/toolkit/Tweens.h"

#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Widget.h"

namespace tarsk::toolkit {

using namespace engine;

float TweenAlpha::Current() const {
    if (const auto* widget = Owner().GetComponent<Widget>()) return widget->Alpha();
    if (const auto* panel = Owner().GetComponent<Panel>()) return panel->Alpha();
    return 1;
}

// Tries the widget before the panel, as Current does, so a tween writes to the component it read.
void TweenAlpha::Apply(float value) {
    if (auto* widget = Owner().GetComponent<Widget>()) return widget->SetAlpha(value);
    if (auto* panel = Owner().GetComponent<Panel>()) panel->SetAlpha(value);
}

Color TweenColor::Current() const {
    const auto* widget = Owner().GetComponent<Widget>();
    return widget ? widget->GetColor() : kWhite;
}

void TweenColor::Apply(Color value) {
    if (auto* widget = Owner().GetComponent<Widget>()) widget->SetColor(value);
}

} // namespace tarsk::toolkit
