/*
 * Shows the chosen option in a caption and opens a list by copying a template item once per
 * option. Clicking a copy's button leads to Choose, which closes the list, stores the value and
 * selects the dropdown again. The copies in `items_` are also the record of whether the list is
 * open.
 */
#include "engine/canvas/Dropdown.h"

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/PushButton.h"
#include "engine/canvas/Text.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::canvas {

using namespace engine;

void Dropdown::Start() {
    // The list stays if Show has already run before this.
    if (list && !IsShown()) list->SetActive(false);
    if (item) item->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::ClearOptions() {
    Hide();
    options_.clear();
    // Set directly, so clearing does not call `onValueChanged`.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    // An index out of range goes to the nearest option: 7 of 3 options becomes 2.
    value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (value == value_) return;
    value_ = value;
    RefreshShownValue();
    onValueChanged(value_);
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    const auto at = static_cast<std::size_t>(value_);
    // With no options the value is 0 and the caption is emptied.
    captionText->SetText(at < options_.size() ? options_[at] : std::string());
}

bool Dropdown::IsShown() const {
    return !items_.empty();
}

void Dropdown::Show() {
    // Without options no copy would be made, and an opened list would still count as hidden.
    if (IsShown() || !list || !item || options_.empty()) return;
    list->SetActive(true);
    const auto* height = item->GetComponent<toolkit::Widget>();
    const float step = height ? static_cast<float>(height->Height()) : 60.f;
    const Vector3 first = item->GetTransform().LocalPosition();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        SceneObject& copy = SceneObject::Instantiate(*item, item->GetTransform().Parent());
        copy.SetName(fmt::format("item {}", i));
        // Items run downwards: with a height of 40 they lie 0, 40 and 80 below the template.
        copy.GetTransform().SetLocalPosition(first - Vector3(0, step * static_cast<float>(i), 0));
        // The copy is not active yet, so the search has to include inactive objects.
        Text* text = copy.GetComponentInChildren<Text>(Inactive::Include);
        if (text) text->SetText(options_[i]);
        if (auto* button = copy.GetComponent<PushButton>()) {
            // The handle lets a click find out that the dropdown is gone; `i` is copied because
            // the loop moves on.
            const Handle<Dropdown> self = this;
            button->onClick += [self, i] {
                if (self) self->Choose(static_cast<int>(i));
            };
        }
        copy.SetActive(true);
        items_.emplace_back(&copy);
    }
}

void Dropdown::Hide() {
    for (const Handle<SceneObject>& copy : items_) {
        if (copy) copy->Destroy();
    }
    items_.clear();
    if (list) list->SetActive(false);
}

void Dropdown::OnPointerClick() {
    if (IsShown()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDeselect() {
    // Choosing an item selects that item's button, which must not close the list before the click lands.
    if (const EventSystem* events = EventSystem::Current()) {
        if (const Selectable* now = events->CurrentSelected()) {
            for (const Handle<SceneObject>& copy : items_) {
                if (copy && &now->Owner() == copy.Get()) return;
            }
        }
    }
    Hide();
}

void Dropdown::Choose(int index) {
    Hide();
    // A listener of the change finds the list already closed.
    SetValue(index);
    Select();
}

} // namespace tarsk::canvas
