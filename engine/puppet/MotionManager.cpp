/*
 * Keeps the motions that are playing, oldest first, and mixes them into a model by weights that
 * follow their fades. `Start` adds a motion and sets an end for those before it; `Apply` drops
 * what has ended, then writes the rest. Times are seconds on the unscaled clock.
 */
#include "engine/puppet/MotionManager.h"

#include "engine/puppet/Model.h"
#include "engine/scene/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarsk::puppet {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// A few playing at once while they cross-fade; kept so that starting one allocates nothing.
constexpr std::size_t kUsualPlaying = 8;

} // namespace

MotionManager::MotionManager() {
    playing_.reserve(kUsualPlaying);
}

double MotionManager::Milliseconds() {
    return engine::Clock::Current().UnscaledTime() * 1000;
}

bool MotionManager::Reserve(int priority) {
    // An equal priority is refused as well.
    if (priority <= reserved_ || priority <= current_) return false;
    reserved_ = priority;
    return true;
}

void MotionManager::Start(std::shared_ptr<const Motion> motion, int priority) {
    if (priority == reserved_) reserved_ = 0;
    current_ = priority;
    if (!motion) return;
    const double now = Milliseconds() / 1000;
    for (Playing& playing : playing_) {
        // One that is already fading out keeps its earlier end. The new motion is added after this
        // loop, so it is not given an end itself.
        if (playing.ends != kNever) continue;
        playing.replaced = now;
        playing.ends = now + motion->FadeIn();
    }
    playing_.push_back({std::move(motion), now, kNever, kNever});
}

// The least of up to three fades. With a fade-in of 0.5 s, a motion 0.25 s old weighs 0.5; with a
// duration of 4 and a fade-out of 1, it weighs 0.5 again at 3.5 s.
float MotionManager::Weight(const Playing& playing, double now) {
    const Motion& motion = *playing.motion;
    const double time = now - playing.started;
    double weight = motion.FadeIn() > 0 ? std::min(1.0, time / motion.FadeIn()) : 1.0;
    if (!motion.Loops() && motion.FadeOut() > 0)
        weight = std::min(weight, (motion.Duration() - time) / motion.FadeOut());
    if (playing.ends != kNever) {
        const double span = playing.ends - playing.replaced;
        weight = std::min(weight, span > 0 ? (playing.ends - now) / span : 0.0);
    }
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

void MotionManager::Prune(double now) {
    std::erase_if(playing_, [&](const Playing& playing) {
        const bool over = !playing.motion->Loops() && now - playing.started >= playing.motion->Duration();
        return over || now >= playing.ends;
    });
}

void MotionManager::Apply(Model& model) {
    const double now = Milliseconds() / 1000;
    Prune(now);
    for (const Playing& playing : playing_) {
        const Motion& motion = *playing.motion;
        double time = now - playing.started;
        // A loop of 4 s is at 1 s after 9 s. With no duration, `fmod` would give NaN.
        if (motion.Loops() && motion.Duration() > 0) time = std::fmod(time, motion.Duration());
        motion.Apply(model, static_cast<float>(time), Weight(playing, now));
    }
    if (playing_.empty()) current_ = 0;
}

} // namespace tarsk::puppet
