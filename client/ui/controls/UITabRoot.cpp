/*
 * Keeps one index into `pairList` as the selection and moves it on a click or a call, switching
 * the old pair off before the new one on. `SetState` is the one place that touches buttons and
 * content and notifies `onSelect`, which it does only while the component is active and enabled.
 */
#include "client/ui/controls/UITabRoot.h"

#include "engine/toolkit/Button.h"

namespace tarsk {

void UITabRoot::Start() {
    Initialize();
}

void UITabRoot::Initialize() {
    // Runs once, whether `Start` or an earlier call from outside gets here first.
    if (std::exchange(initialized, true)) return;
    for (std::size_t i = 0; i < pairList.size(); ++i) {
        Listen(i);
        if (pairList[i].isStart) current_ = i;
        SetState(pairList[i], pairList[i].isStart);
    }
}

void UITabRoot::Listen(std::size_t index) {
    toolkit::Button* tab = pairList[index].tab.Get();
    if (!tab) return;
    // Captures the button, not its index, so a click finds the right pair even after the list has
    // been reordered.
    tab->onClick += WhileAlive(this, [this, button = Handle<toolkit::Button>(tab)] { OnClick(button.Get()); });
}

void UITabRoot::SetState(const UITabPair& pair, bool selected) {
    if (pair.tab) {
        pair.tab->SetIsEnabled(!selected);
        pair.tab->ShowState(selected);
    }
    if (pair.goTween) pair.goTween->SetActive(selected);
    if (IsActiveAndEnabled()) onSelect(pair.goTween.Get(), selected);
}

void UITabRoot::AddPair(toolkit::Button* tab, SceneObject* content) {
    // Must come before the new pair is added, or the loop in `Initialize` would listen to its
    // button a second time.
    Initialize();
    pairList.push_back({tab, content, false});
    Listen(pairList.size() - 1);
}

std::optional<UITabPair> UITabRoot::Current() const {
    // `pairList` is public and may have shrunk since the index was set.
    if (!current_ || *current_ >= pairList.size()) return std::nullopt;
    return pairList[*current_];
}

void UITabRoot::AssignCurrent(const std::optional<UITabPair>& pair) {
    current_.reset();
    if (!pair) return;
    if (const auto found = std::ranges::find(pairList, *pair); found != pairList.end()) {
        current_ = static_cast<std::size_t>(found - pairList.begin());
    }
}

void UITabRoot::SetCurrent(const std::optional<UITabPair>& pair) {
    Initialize();
    if (pair == Current()) return;
    if (const std::optional<UITabPair> old = Current()) SetState(*old, false);
    current_.reset();
    if (!pair) return;
    const auto found = std::ranges::find(pairList, *pair);
    if (found != pairList.end()) current_ = static_cast<std::size_t>(found - pairList.begin());
    SetState(*pair, true);
}

void UITabRoot::SetCurrentIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pairList.size()) {
        throw Error("there is no tab {} of {}", index, pairList.size());
    }
    SetCurrent(pairList[static_cast<std::size_t>(index)]);
}

void UITabRoot::OnClick(toolkit::Button* tab) {
    if (const std::optional<UITabPair> now = Current(); now && now->tab.Get() == tab) return;
    // The loop runs on after a match: if two pairs share the button, each is selected in turn and
    // the last one stays current.
    for (std::size_t i = 0; i < pairList.size(); ++i) {
        if (pairList[i].tab.Get() != tab) continue;
        if (const std::optional<UITabPair> old = Current()) SetState(*old, false);
        current_ = i;
        SetState(pairList[i], true);
    }
}

} // namespace tarsk
