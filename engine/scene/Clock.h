#pragma once

#include "engine/base/Description.h"
#include "engine/base/Service.h"

#include <chrono>
#include <cstdint>

namespace tarsk::engine {

/// Game time and real time, in seconds since the application started. Scripts know it as "Time".
class Clock final : public Service<Clock> {
public:
    static constexpr double kFixedStep = 1.0 / 30;

    /// With `fixedStep` both clocks advance by `kFixedStep` a frame and ignore the machine's.
    explicit Clock(bool fixedStep) : fixedStep_(fixedStep) {}

    void BeginFrame();

    bool IsFixedStep() const { return fixedStep_; }
    std::int64_t FrameCount() const { return frame_; }

    /// Game time at the start of this frame. It follows the time scale, and a long stall counts as a short one.
    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    /// Real time at the start of this frame.
    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Real time now.
    double RealTime() const;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    static void Describe(auto& type) {
        type.Class("Engine.Time");
        type.StaticProperty("time", &Clock::Time);
        type.StaticProperty("deltaTime", &Clock::DeltaTime);
        type.StaticProperty("unscaledTime", &Clock::UnscaledTime);
        type.StaticProperty("unscaledDeltaTime", &Clock::UnscaledDeltaTime);
        type.StaticProperty("realTime", &Clock::RealTime);
        type.StaticProperty("frameCount", &Clock::FrameCount);
        type.StaticProperty("timeScale", &Clock::TimeScale, &Clock::SetTimeScale);
    }

private:
    const bool fixedStep_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::int64_t frame_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
};

} // namespace tarsk::engine
