/*
 * Keeps check boxes and exclusive groups, using the toolkit's list of enabled toggles to find a
 * group's members. Toggles that are disabled are not in that list, so turning another one on
 * leaves them as they are.
 */
#include "engine/toolkit/Toggle.h"

#include "engine/toolkit/Toolkit.h"
#include "engine/toolkit/Widget.h"

namespace tarsk::toolkit {

using namespace engine;

Toggle* Toggle::GetActiveToggle(int group) {
    for (Toggle* toggle : Toolkit::Current().toggles_) {
        if (toggle->group == group && toggle->value_) return toggle;
    }
    return nullptr;
}

void Toggle::Awake() {
    ShowMark();
}

void Toggle::OnEnable() {
    Toolkit::Current().toggles_.push_back(this);
}

void Toggle::OnDisable() {
    std::erase(Toolkit::Current().toggles_, this);
}

void Toggle::SetValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    if (value && group != 0) {
        // Walks a copy, because the others' callbacks may enable or disable toggles and so change
        // the list. Those callbacks run before this toggle's own.
        for (Toggle* other : std::vector(Toolkit::Current().toggles_)) {
            if (other != this && other->group == group) other->SetValue(false);
        }
    }
    ShowMark();
    onChange();
}

void Toggle::OnClick() {
    if (value_ && group != 0 && !optionCanBeNone) return;
    SetValue(!value_);
}

void Toggle::ShowMark() {
    if (activeSprite) activeSprite->SetAlpha(value_ ? 1.f : 0.f);
}

} // namespace tarsk::toolkit
