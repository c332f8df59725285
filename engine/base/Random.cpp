/*
 * Draws integers and floats from one 64-bit state that Next advances, so a seed repeats a run only
 * if the calls repeat in order.
 */
#include "engine/base/Random.h"

#include <random>

namespace tarsk::engine {

Random::Random() : state_(std::random_device()()) {}

int Random::Integer(int min, int max) {
    if (min == max) return min;
    // 64 bits hold the difference of any two ints. From 5 to 2 the span is -3 and the result 5, 4
    // or 3.
    const std::int64_t span = std::int64_t{max} - min;
    const auto step = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

float Random::Number(float min, float max) {
    // A float holds 24 bits exactly, so both ends can be reached.
    constexpr std::uint32_t kSteps = (1 << 24) - 1;
    return std::lerp(min, max, static_cast<float>(Next() & kSteps) / kSteps);
}

// SplitMix64: one word of state, and the same sequence with every standard library.
std::uint64_t Random::Next() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

} // namespace tarsk::engine
