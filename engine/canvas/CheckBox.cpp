/*
 * Holds the on state and shows or hides the mark to match.
 */
#include "engine/canvas/CheckBox.h"

#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Widget.h"

namespace tarsk::canvas {

void CheckBox::Awake() {
    Selectable::Awake();
    ShowMark();
}

void CheckBox::SetIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before the callback, so listeners already read the new value.
    isOn_ = on;
    ShowMark();
    onValueChanged(on);
}

void CheckBox::ShowMark() {
    if (graphic) graphic->Owner().SetActive(isOn_);
}

} // namespace tarsk::canvas
