/*
 * Advances game time and real time together, once per BeginFrame; the getters then return the same
 * values until the next frame, except for RealTime on the machine's clock.
 */
#include "engine/scene/Clock.h"

#include <algorithm>

namespace tarsk::engine {

void Clock::BeginFrame() {
    constexpr double kLongestStep = 1.0 / 3;
    // Must come before RealTime, which derives the time from the frame count when the step is
    // fixed.
    ++frame_;
    const double now = RealTime();
    const double step = fixedStep_ ? kFixedStep : now - unscaledTime_;
    // A stall of 2 seconds at a time scale of 0.5 moves game time by 1/6 second, while the
    // unscaled delta reports all 2.
    const double gameStep = std::min(step, kLongestStep) * timeScale_;
    unscaledTime_ = now;
    unscaledDeltaTime_ = static_cast<float>(step);
    time_ += gameStep;
    deltaTime_ = static_cast<float>(gameStep);
}

double Clock::RealTime() const {
    if (fixedStep_) return static_cast<double>(frame_) * kFixedStep;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Clock::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused too.
    if (!(scale >= 0 && scale <= 100)) throw Error("the time scale must lie between 0 and 100");
    timeScale_ = scale;
}

} // namespace tarsk::engine
