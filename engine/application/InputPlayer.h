#pragma once

#include "engine/base/Files.h"
#include "engine/input/Input.h"

#include <functional>
#include <map>

namespace tarsk::engine {

class Source;

/// Plays a file of JSON lines as if a player were at the phone. docs/running.md lists the actions. Each line is logged
/// as it is played, "Input 40: {...}", so that the log of a played run shows what every reaction answered.
class InputPlayer {
public:
    /// Throws an `Error` that names the file, the line and the reason.
    InputPlayer(const Path& file, int screenHeight);

    /// Before a frame takes its input, and after it is drawn.
    void PlayActions(std::int64_t frame);
    void PlayScreenshots(std::int64_t frame) { Play(screenshots_, frame); }

private:
    using Timeline = std::multimap<std::int64_t, std::function<void()>>;

    static void Play(const Timeline& timeline, std::int64_t frame);
    /// Gives the line's frame.
    std::int64_t Add(const Source& line);
    void AddDrag(std::int64_t frame, const Source& drag);
    void Post(std::int64_t frame, Input::Event event);
    void PostFinger(std::int64_t frame, Touch::Phase phase, Vector2 fromTopLeft);

    const int screenHeight_;
    Timeline actions_;
    Timeline screenshots_;
    std::multimap<std::int64_t, std::string> lines_;
};

} // namespace tarsk::engine
