/*
 * Start sets the panels' depths and listens for taps; a permitted tap and the animation's own end
 * both arrive at Finish, which reports once.
 */
#include "client/presentation/animation/AnimationPlayer.h"

#include "engine/base/Log.h"
#include "engine/toolkit/EventListener.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Tweener.h"

namespace tarsk {

void AnimationPlayer::Start() {
    SceneObject* parent = Owner().Parent();
    toolkit::Panel* above = parent ? parent->GetComponentInParent<toolkit::Panel>() : nullptr;
    const std::vector<toolkit::Panel*> own = Owner().GetComponentsInChildren<toolkit::Panel>(engine::Inactive::Include);
    if (own.empty()) {
        engine::Log::Error("{} has no panel", Owner().Name());
    } else {
        const int target = (above ? above->Depth() : 0) + depthAdd;
        // Read before the loop changes it. With the panel above at 10, `depthAdd` 20 and own
        // depths 3 and 5, the target is 30 and the panels end at 30 and 32.
        const int first = own.front()->Depth();
        for (toolkit::Panel* lifted : own) lifted->SetDepth(target + (lifted->Depth() - first));
    }
    if (background)
        toolkit::EventListener::Get(*background).onClick += WhileAlive(this, [this](SceneObject*) { Skip(); });
}

void AnimationPlayer::Skip() {
    if (canSkip_ && isPlaying) Finish();
}

void AnimationPlayer::OnAnimationEnd() {
    if (isPlaying) Finish();
}

void AnimationPlayer::Finish() {
    // Cleared before the callback, so another tap or end event that comes during it is ignored.
    isPlaying = false;
    onFinished(0);
}

void AnimationPlayerEvent::OnAnimationEnd() {
    if (player) player->OnAnimationEnd();
}

void AnimationReseter::OnDisable() {
    if (auto* tween = Owner().GetComponent<toolkit::Tweener>()) tween->ResetToBeginning();
}

} // namespace tarsk
