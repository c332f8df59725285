/*
 * Give applies a command at once when the animator is ready and queues it otherwise; Update then
 * takes one queued command a frame.
 */
#include "client/presentation/animation/AnimatorWatchDog.h"

#include "engine/animation/Animator.h"

namespace tarsk {

void AnimatorWatchDog::Awake() {
    mAnimator = Owner().GetComponent<engine::Animator>();
    queue.clear();
}

bool AnimatorWatchDog::Ready() const {
    return mAnimator && mAnimator->IsInitialized();
}

void AnimatorWatchDog::Give(Handle command) {
    if (Ready()) {
        Apply(command);
    } else {
        queue.push_back(std::move(command));
    }
}

void AnimatorWatchDog::Update() {
    if (!Ready() || queue.empty()) return;
    // Moved out before the pop, because popping destroys the queue's element.
    const Handle command = std::move(queue.front());
    queue.pop_front();
    Apply(command);
}

void AnimatorWatchDog::Apply(const Handle& command) {
    engine::Animator& animator = *mAnimator;
    // `std::get` throws when the value's type does not match the command, so each command must
    // carry the type its case reads.
    switch (command.type) {
    case HandleType::SetTrigger: animator.SetTrigger(command.key); break;
    case HandleType::SetBool: animator.SetBool(command.key, std::get<bool>(command.value)); break;
    case HandleType::SetInt: animator.SetInteger(command.key, std::get<int>(command.value)); break;
    case HandleType::SetFloat: animator.SetFloat(command.key, std::get<float>(command.value)); break;
    case HandleType::Play: animator.Play(command.key); break;
    }
}

} // namespace tarsk
