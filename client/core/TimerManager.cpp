/*
 * At most one routine counts for all timers: starting ends the running one first, so a new
 * interval never ticks beside the old.
 */
#include "client/core/TimerManager.h"

#include "client/core/Const.h"

namespace tarsk {

void TimerManager::Start() {
    StartTimer(static_cast<float>(Const::Current().TimerInterval));
}

void TimerManager::StartTimer(float interval) {
    StopTimer();
    if (interval > 0) ticking_ = StartRoutine(Tick(interval));
}

void TimerManager::StopTimer() {
    if (ticking_) StopRoutine(*std::exchange(ticking_, std::nullopt));
}

void TimerManager::AddTimer(const std::shared_ptr<TimerInfo>& timer) {
    if (timer && std::ranges::find(timers_, timer) == timers_.end()) timers_.push_back(timer);
}

Routine TimerManager::Tick(float interval) {
    for (;;) {
        co_await Wait::Seconds(interval);
        // Deleted timers leave before the counting, so one marked during the wait gets no further
        // tick; stopped ones stay and keep their count.
        std::erase_if(timers_, [](const std::shared_ptr<TimerInfo>& timer) { return timer->deleted; });
        for (const std::shared_ptr<TimerInfo>& timer : timers_) {
            if (!timer->stop) ++timer->tick;
        }
    }
}

} // namespace tarsk
