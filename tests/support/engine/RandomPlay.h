#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarsk::test {

/// A player who taps, drags, types, presses keys (the back key most), waits, leaves and regains the screen and
/// loses and finds the network at random, as lines of an input file. The same seed gives the same lines on every
/// machine: the numbers come from a generator of our own, not from the standard library's distributions.
class RandomPlay {
public:
    struct Options {
        std::uint64_t seed = 1;
        /// The random part fills the frames from 1 to this.
        std::int64_t frames = 2000;
        int width = 750;
        int height = 1334;
        /// Taps and the ends of drags avoid it: here the OK of a two-button box, which would end the run early when
        /// it asks whether to quit.
        struct Area {
            int left, top, right, bottom;
        } avoid = {390, 755, 630, 860};
    };

    explicit RandomPlay(const Options& options);

    /// The input file's lines, in the order of their frames.
    const std::vector<std::string>& Lines() const { return lines_; }
    /// The last frame in which the random part does something; the screen is its own again and the finger up after it.
    std::int64_t LastFrame() const { return last_; }

private:
    std::uint64_t Next();
    /// From `low` to `high`, both included.
    std::int64_t Between(std::int64_t low, std::int64_t high);
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    struct Pixel {
        std::int64_t x, y;
    };
    Pixel Point();
    template <class List>
    auto Pick(const List& list) {
        return list[static_cast<std::size_t>(Between(0, static_cast<std::int64_t>(list.size()) - 1))];
    }
    std::string Text();
    void Add(std::int64_t frame, const std::string& actions);

    Options options_;
    std::uint64_t state_;
    std::vector<std::string> lines_;
    std::int64_t last_ = 0;
};

} // namespace tarsk::test
