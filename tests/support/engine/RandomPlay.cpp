/*
 * Makes up the whole run in the constructor: a loop rolls for an action, adds it as a JSON line
 * for the current frame and moves the frame on. All choices draw on one state that starts from the
 * seed, so one draw more or less changes everything that comes after it.
 */
#include "tests/support/engine/RandomPlay.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

namespace tarsk::test {
namespace {

// The back key fills 4 of the 14 places, and so comes up in 4 of 14 picks.
constexpr std::array kKeys{"back",   "back", "back",  "back", "return", "tab",  "backspace",
                           "delete", "left", "right", "up",   "down",   "home", "end"};
constexpr std::array kReachability{"none", "mobile", "wifi"};
// Latin, Korean, Chinese, an emoji, and what a careless field would take for markup or a format.
constexpr std::array<std::string_view, 12> kWords{"a",   "Ann",  "안녕", "你好", "🙂", " ",
                                                  "{0}", "%s%n", "<b>",  "\\",   "''",   "0123456789"};

} // namespace

RandomPlay::RandomPlay(const Options& options) : options_(options), state_(options.seed) {
    // The limit is for the frame in which an action begins; a drag or a pause may end beyond it.
    for (std::int64_t frame = Between(1, 20); frame <= options_.frames;) {
        // The distance between two bounds is the chance of an action: 43 to 55 is a drag, 13 in
        // 100.
        const std::int64_t roll = Between(1, 100);
        if (roll <= 42) {
            const auto [x, y] = Point();
            Add(frame, fmt::format(R"("tap": [{}, {}])", x, y));
        } else if (roll <= 55) {
            const auto [fromX, fromY] = Point();
            const auto [toX, toY] = Point();
            const std::int64_t steps = Between(1, 24);
            Add(frame, fmt::format(R"("drag": [{}, {}, {}, {}, {}])", fromX, fromY, toX, toY, steps));
            // Nothing else may begin while the finger is down. A drag of 24 steps from frame 100
            // moves on to 125, which `last_` has to be told, since `Add` noted only 100.
            frame += steps + 1;
            last_ = frame;
        } else if (roll <= 72) {
            Add(frame, fmt::format(R"("key": "{}")", Pick(kKeys)));
        } else if (roll <= 80) {
            Add(frame, fmt::format(R"("text": "{}")", Text()));
        } else if (roll <= 85) {
            // Away from the screen for a moment or for minutes, and back.
            Add(frame, R"("pause": true)");
            // The return is added in the same branch, so the run never ends with the application
            // still paused.
            frame += Chance(80) ? Between(1, 60) : Between(60, 900);
            Add(frame, R"("pause": false)");
        } else if (roll <= 91) {
            Add(frame, fmt::format(R"("reachability": "{}")", Pick(kReachability)));
        } else if (roll <= 93) {
            Add(frame, fmt::format(R"("tilt": [{}, {}, {}])", Between(-20, 20) / 10.0, Between(-20, 20) / 10.0,
                                   Between(-20, 20) / 10.0));
        } else {
            // Doing nothing, while whatever was started plays out.
            frame += Between(30, 300);
        }
        // Now and then in quick succession, as a double tap or an impatient player.
        frame += Chance(25) ? Between(1, 2) : Between(3, 30);
    }
}

std::uint64_t RandomPlay::Next() {
    // SplitMix64: small, fast and the same everywhere.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

std::int64_t RandomPlay::Between(std::int64_t low, std::int64_t high) {
    // From 1 to 100 the remainder is 0 to 99, and `low` is added. `high` must not be below `low`:
    // one below would divide by zero.
    return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
}

RandomPlay::Pixel RandomPlay::Point() {
    const Options::Area& avoid = options_.avoid;
    // Draws again until the point lies outside, edges of the area counting as inside. An area that
    // covered the whole screen would keep this going forever.
    for (;;) {
        const std::int64_t x = Between(0, options_.width - 1);
        const std::int64_t y = Between(0, options_.height - 1);
        if (x < avoid.left || x > avoid.right || y < avoid.top || y > avoid.bottom) return {x, y};
    }
}

std::string RandomPlay::Text() {
    std::string text;
    for (std::int64_t words = Between(1, 4); words > 0; --words) {
        const std::string_view word = Pick(kWords);
        // The input file is JSON.
        for (const char c : word) {
            if (c == '\\' || c == '"') text += '\\';
            text += c;
        }
    }
    return text;
}

void RandomPlay::Add(std::int64_t frame, const std::string& actions) {
    last_ = frame;
    lines_.push_back(fmt::format(R"({{"frame": {}, {}}})", frame, actions));
}

} // namespace tarsk::test
