#pragma once

#include "engine/base/Service.h"

#include <cstdint>

namespace tarsk::engine {

/// Chance for game play, not for secrets. With fixed steps the application seeds it, so that a run repeats.
class Random final : public Shared<Random> {
public:
    Random();

    void Seed(std::uint64_t seed) { state_ = seed; }
    /// From `min` up to but without `max`; `min` when the two are equal.
    int Integer(int min, int max);
    /// From `min` to `max`, both included.
    float Number(float min, float max);

private:
    std::uint64_t Next();

    std::uint64_t state_;
};

} // namespace tarsk::engine
