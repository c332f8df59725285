/*
 * A toggle change leads to `Play`, which starts every tween of the chosen group and files a
 * numbered entry for each in `pending_`. When a tween ends, its number finds the entry, which is
 * removed before the callbacks run.
 */
#include "client/ui/controls/UIToggleFolder.h"

#include "engine/toolkit/Toggle.h"
#include "engine/toolkit/Tweener.h"

namespace tarsk {

void UIToggleFolder::OnEnable() {
    // Keeps a component that is switched off and on again from subscribing twice.
    if (listening_) return;
    auto* toggle = Owner().GetComponent<toolkit::Toggle>();
    if (!toggle) return;
    listening_ = true;
    toggle->onChange += WhileAlive(this, [this] { OnToggle(); });
}

void UIToggleFolder::OnToggle() {
    if (!IsActiveAndEnabled()) return;
    const auto* toggle = Owner().GetComponent<toolkit::Toggle>();
    Play(toggle && toggle->Value());
}

void UIToggleFolder::Play(bool forward) {
    FoldedOrNot = forward;
    if (!forward && ScrollViewGo) ScrollViewGo->SetActive(false);
    SceneObject& target = tweenTarget ? *tweenTarget : Owner();
    if (!target.IsActiveSelf()) target.SetActive(true);
    for (toolkit::Tweener* tween : target.GetComponents<toolkit::Tweener>()) {
        if (tween->tweenGroup != tweenGroup) continue;
        // Heard once, at the end of this play.
        const int play = ++plays_;
        const engine::Action step = WhileAlive(this, [this, play] { OnTweenFinished(play); });
        // Filed before `Play`, so a tween that finishes inside that call still finds its entry.
        pending_.push_back({play, tween, step});
        tween->onFinished += step;
        tween->Play(forward);
    }
}

void UIToggleFolder::OnTweenFinished(int play) {
    const auto found = std::ranges::find(pending_, play, &Pending::play);
    if (found == pending_.end()) return;
    if (found->tween) found->tween->onFinished -= found->step;
    pending_.erase(found);
    if (FoldedOrNot && ScrollViewGo) ScrollViewGo->SetActive(true);
    // Runs for each finished tween, so three in the group call back three times. The copy lets a
    // callback change `onFinished` during the loop.
    for (const Callback& callback : std::vector(onFinished)) callback();
}

} // namespace tarsk
