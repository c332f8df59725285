/*
 * Turns a file of JSON lines into callbacks keyed by frame number, and runs those of a frame when
 * asked. The constructor reads the whole file through Add, so a mistake in it shows before the
 * first frame is played. Add spreads an action over as many frames as it takes and puts it on one
 * of two timelines, for actions and for screenshots. Playing looks up exactly the frame it is
 * given, so a frame number that is passed over loses its entries.
 */
#include "engine/application/InputPlayer.h"

#include "engine/application/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Codec.h"

#include <nlohmann/json.hpp>

namespace tarsk::engine {
namespace {

// Compares without regard to case, so "back" and "Back" name the same key.
Key LoadKey(const Source& source) {
    for (const EnumType::Member& key : EnumOf<Key>().members) {
        if (Lower(key.name) == Lower(source.AsText())) return static_cast<Key>(key.value);
    }
    source.Fail(fmt::format("unknown key \"{}\"", source.AsText()));
}

// Takes the state as a number from 0 to 2, used as the enum's own value, or as a word.
Reachability LoadReachability(const Source& source) {
    if (!source.IsText()) return static_cast<Reachability>(source.AsInteger(0, 2));
    if (source.AsText() == "none") return Reachability::None;
    if (source.AsText() == "mobile") return Reachability::MobileData;
    if (source.AsText() == "wifi") return Reachability::Wifi;
    source.Fail("expected \"none\", \"mobile\" or \"wifi\"");
}

} // namespace

InputPlayer::InputPlayer(const Path& file, int screenHeight) : screenHeight_(screenHeight) {
    const Source::Resolver noReferences;
    const std::vector<std::string> lines = Split(ReadTextFile(file), '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            // Blank lines are skipped but still counted, so the number in an error is the line's
            // place in the file.
            if (Trim(lines[i]).empty()) continue;
            Json line = ParseJson(lines[i]);
            const std::int64_t frame = Add(Source(line, noReferences));
            // The log line states the frame itself, so it is dropped from the text, after Add has
            // read it.
            line.erase("frame");
            lines_.emplace(frame, line.dump());
        } catch (const Error& failure) {
            throw Error("{}:{}: {}", file.string(), i + 1, failure.what());
        }
    }
}

void InputPlayer::PlayActions(std::int64_t frame) {
    // Entries of one frame keep the order in which they were added.
    const auto [first, last] = lines_.equal_range(frame);
    for (auto line = first; line != last; ++line) Log::Info("Input {}: {}", frame, line->second);
    Play(actions_, frame);
}

void InputPlayer::Play(const Timeline& timeline, std::int64_t frame) {
    const auto [first, last] = timeline.equal_range(frame);
    for (auto entry = first; entry != last; ++entry) Contain(entry->second);
}

std::int64_t InputPlayer::Add(const Source& line) {
    line.Allow({"frame", "tap", "drag", "key", "text", "pause", "reachability", "tilt", "screenshot"});
    // The first frame is number 1; a 0 means the same.
    const std::int64_t frame = std::max<std::int64_t>(1, line["frame"].AsInteger(0, INT32_MAX));

    // A press and its release need separate frames: a tap at 40 begins at 40 and ends at 41. Keys
    // do the same.
    if (const auto tap = line.Find("tap")) {
        PostFinger(frame, Touch::Phase::Began, Load<Vector2>(*tap));
        PostFinger(frame + 1, Touch::Phase::Ended, Load<Vector2>(*tap));
    }
    if (const auto drag = line.Find("drag")) AddDrag(frame, *drag);
    if (const auto text = line.Find("text")) Post(frame, text->AsText());
    if (const auto key = line.Find("key")) {
        Post(frame, Input::KeyEvent{LoadKey(*key), true});
        Post(frame + 1, Input::KeyEvent{LoadKey(*key), false});
    }
    if (const auto pause = line.Find("pause")) {
        // The value is read now and not in the callback, so a bad one is reported with its line.
        actions_.emplace(frame, [paused = pause->AsBool()] { Application::Current().SetPaused(paused); });
    }
    if (const auto reachability = line.Find("reachability")) {
        actions_.emplace(frame, [state = LoadReachability(*reachability)] { Input::Current().reachability = state; });
    }
    if (const auto tilt = line.Find("tilt")) {
        actions_.emplace(frame, [force = Load<Vector3>(*tilt)] { Input::Current().acceleration = force; });
    }
    if (const auto screenshot = line.Find("screenshot")) {
        screenshots_.emplace(frame, [file = screenshot->AsText()] { Application::Current().SaveScreenshot(file); });
    }
    return frame;
}

void InputPlayer::AddDrag(std::int64_t frame, const Source& drag) {
    const std::vector<float> numbers = drag.AsNumbers(4, 5);
    const Vector2 from(numbers[0], numbers[1]);
    const Vector2 to(numbers[2], numbers[3]);
    // Without a fifth number a drag takes 10 frames. From (0, 0) to (100, 0) with 4, starting at
    // frame 40, it begins at 40, moves to x 25, 50, 75 and 100 at 41 to 44, and ends at 45.
    const int frames = numbers.size() == 5 ? std::clamp(Truncate(numbers[4]), 1, 10'000) : 10;
    PostFinger(frame, Touch::Phase::Began, from);
    for (int i = 1; i <= frames; ++i) {
        PostFinger(frame + i, Touch::Phase::Moved, Lerp(from, to, static_cast<float>(i) / frames));
    }
    PostFinger(frame + frames + 1, Touch::Phase::Ended, to);
}

void InputPlayer::Post(std::int64_t frame, Input::Event event) {
    actions_.emplace(frame, [event = std::move(event)] { Input::Current().Post(event); });
}

void InputPlayer::PostFinger(std::int64_t frame, Touch::Phase phase, Vector2 fromTopLeft) {
    // The file measures y down from the top, input measures it up from the bottom: on a screen
    // 1920 high, 100 becomes 1820. Taps and drags share finger 0, so ones that overlap act on the
    // same finger.
    Post(frame, Input::FingerEvent{0, phase, {fromTopLeft.x, screenHeight_ - fromTopLeft.y}});
}

} // namespace tarsk::engine
