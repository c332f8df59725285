#pragma once

#include "client/core/TimerInfo.h"

namespace tarsk {

/// Counts time for the timers that scripts keep: every interval it advances the tick of each timer that is not
/// stopped and lets go of those marked for deletion. The boot never adds it; a scene that puts one on the
/// "GameManager" object gets it through `ioo.timerManager`. It starts itself with `Const.TimerInterval`.
class TimerManager final : public Component {
public:
    /// Replaces the interval, in seconds of game time; the next tick is one new interval away. Zero or less stops it.
    void StartTimer(float interval);
    void StopTimer();
    /// Keeps a timer; the same record twice counts once.
    void AddTimer(const std::shared_ptr<TimerInfo>& timer);
    int TimerCount() const { return static_cast<int>(timers_.size()); }

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.TimerManager", Extends<Component>);
        type.Method("StartTimer", &TimerManager::StartTimer);
        type.Method("StopTimer", &TimerManager::StopTimer);
        type.Method("AddTimer", &TimerManager::AddTimer);
        type.Property("TimerCount", &TimerManager::TimerCount);
    }

protected:
    void Start() override;

private:
    Routine Tick(float interval);

    std::vector<std::shared_ptr<TimerInfo>> timers_;
    std::optional<engine::RoutineId> ticking_;
};

} // namespace tarsk
