#pragma once

#include "engine/puppet/Motion.h"

#include <memory>
#include <vector>

namespace tarsk::puppet {

class Model;

/// Plays motions on models by priority. A motion that starts fades in over the ones that were playing, which fade
/// out and end; a motion plays until its end, or for ever if it loops, unless another replaces it or all are stopped.
/// Priorities: a motion may be reserved before it is loaded, so that a lower one does not start meanwhile.
/// Main thread only; time is the application's real-time clock.
class MotionManager {
public:
    MotionManager();

    /// The kit's clock: milliseconds of real time since the application started.
    static double Milliseconds();

    int CurrentPriority() const { return current_; }
    int ReservedPriority() const { return reserved_; }
    /// Succeeds, and reserves, only when `priority` is above both the reserved and the current priority.
    bool Reserve(int priority);
    void SetReserved(int priority) { reserved_ = priority; }

    /// Clears the reservation of that priority and makes it the current one. No motion plays nothing, and the
    /// manager stays finished if it was.
    void Start(std::shared_ptr<const Motion> motion, int priority);
    /// Writes the playing motions' values into the model's parameters; once none plays, the priority drops to 0.
    void Apply(Model& model);
    /// No motion plays.
    bool IsFinished() const { return playing_.empty(); }
    /// Ends every motion at once, leaving the parameters as they are.
    void StopAll() { playing_.clear(); }

private:
    struct Playing {
        std::shared_ptr<const Motion> motion;
        double started = 0;
        /// From when a motion that replaced it fades it out, and when it is gone.
        double replaced = 0;
        double ends = 0;
    };

    /// Drops what has ended by `now`.
    void Prune(double now);
    static float Weight(const Playing& playing, double now);

    std::vector<Playing> playing_;
    int current_ = 0;
    int reserved_ = 0;
};

} // namespace tarsk::puppet
