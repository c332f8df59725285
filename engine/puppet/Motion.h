#pragma once

#include "engine/base/Bytes.h"

#include <memory>
#include <string>
#include <vector>

namespace tarsk::puppet {

class Model;

/// A motion read from a motion file (docs/puppet.md): curves of parameter values over time, faded in when it starts
/// and out when it ends. It is shared data; a `MotionQueue` plays it. Immutable once read.
class Motion {
public:
    /// Throws `Error` with the reason when the bytes are no motion or a damaged one.
    static std::shared_ptr<const Motion> Load(engine::ByteView bytes);

    /// Seconds; a looping motion starts again after that.
    float Duration() const { return duration_; }
    float FadeIn() const { return fadeIn_; }
    float FadeOut() const { return fadeOut_; }
    bool Loops() const { return loop_; }

    /// Moves each parameter of its curves toward the curve's value at `time` seconds, by `weight` from 0 to 1.
    void Apply(Model& model, float time, float weight) const;

private:
    struct Point {
        float time = 0;
        float value = 0;
    };
    struct Curve {
        std::string parameter;
        std::vector<Point> points;
    };

    float duration_ = 0;
    float fadeIn_ = 0;
    float fadeOut_ = 0;
    bool loop_ = false;
    std::vector<Curve> curves_;
};

} // namespace tarsk::puppet
