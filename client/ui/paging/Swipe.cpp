#include "client/ui/paging/Swipe.h"

#include "engine/input/Input.h"
#include "engine/scene/Clock.h"

#include <cmath>

namespace tarsk {

void Swipe::OnEnable() {
    hasPrevTouch_ = false;
    elapsedTime_ = 0;
}

void Swipe::Update() {
    elapsedTime_ += engine::Clock::Current().DeltaTime();
    if (elapsedTime_ < interval) return;
    CollectTouchPos();
    elapsedTime_ = 0;
}

void Swipe::CollectTouchPos() {
    // A finger that lifts in this frame no longer touches: its stroke ends here.
    int down = 0;
    Vector2 position(0);
    for (const engine::Touch& touch : engine::Input::Current().Touches()) {
        if (touch.IsLifted()) continue;
        ++down;
        position = touch.position;
    }
    if (down == 1) {
        if (hasPrevTouch_) {
            deltaPos_ = position - lastPos_;
            hasValidMove_ = true;
        }
        lastPos_ = position;
        hasPrevTouch_ = true;
        return;
    }
    // Lifting a finger forgets where it was, so that a tap too short for a second sample leaves nothing that the next
    // touch elsewhere could be measured from.
    const bool moved = std::exchange(hasValidMove_, false);
    hasPrevTouch_ = false;
    if (!moved || interval <= 0 || glm::length(deltaPos_) / interval <= sensitive) return;
    EDirection direction{};
    if (std::abs(deltaPos_.x) > std::abs(deltaPos_.y)) {
        direction = deltaPos_.x > 0 ? EDirection::Right : EDirection::Left;
    } else {
        direction = deltaPos_.y > 0 ? EDirection::Up : EDirection::Down;
    }
    Owner().SendMessage("OnSwipe", engine::Value(static_cast<std::int64_t>(direction)));
    onSwipe(direction);
}

} // namespace tarsk
