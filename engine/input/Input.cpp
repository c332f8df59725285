/*
 * Turns a queue of posted events into the state of one frame. `BeginFrame` clears what lasted a
 * single frame, then applies events in order until one would hide an earlier change; that one and
 * those behind it wait. The queries then read the same state until the next `BeginFrame`.
 */
#include "engine/input/Input.h"

#include "engine/scene/Clock.h"

#include <algorithm>

namespace tarsk::engine {

void Input::CancelTouches() {
    for (const Touch& touch : touches_) Post(FingerEvent{touch.fingerId, Touch::Phase::Canceled, touch.position});
}

void Input::BeginFrame() {
    // A lifted touch stays for the frame that reports it and goes here. A tap posted whole is thus
    // Began in one frame, Ended in the next and gone in the third.
    std::erase_if(touches_, [](const Touch& touch) { return touch.IsLifted(); });
    for (Touch& touch : touches_) {
        touch.phase = Touch::Phase::Stationary;
        touch.deltaPosition = {};
        touch.deltaTime = Clock::Current().UnscaledDeltaTime();
    }
    pressed_.clear();
    released_.clear();
    strokes_.clear();

    while (!events_.empty() && std::visit([this](const auto& event) { return Apply(event); }, events_.front())) {
        events_.pop_front();
    }
    if (!touches_.empty()) pointerPosition_ = touches_.front().position;
}

bool Input::Apply(const FingerEvent& event) {
    const auto touch = std::ranges::find(touches_, event.fingerId, &Touch::fingerId);
    if (touch == touches_.end()) {
        if (event.phase == Touch::Phase::Began) {
            touches_.push_back({.fingerId = event.fingerId,
                                .position = event.position,
                                .startPosition = event.position,
                                .tapCount = CountTap(event.position)});
        }
        // Events of a finger that is not down are used up without effect; returning false would
        // block the queue for good.
        return true;
    }
    if (touch->phase == Touch::Phase::Began || touch->IsLifted()) return false;
    // Several moves in one frame add up: from x 10 to 13 to 18 gives a delta of 8.
    touch->deltaPosition += event.position - std::exchange(touch->position, event.position);
    touch->phase = event.phase == Touch::Phase::Began ? Touch::Phase::Moved : event.phase;
    return true;
}

int Input::CountTap(Vector2 position) {
    constexpr double kLongestGap = 0.35;
    constexpr float kFurthest = 40;
    const double now = Clock::Current().UnscaledTime();
    // The gap runs from the previous tap, so taps at 1.0, 1.3 and 1.6 seconds in one place count
    // 1, 2 and 3.
    const bool repeats = now - lastTapTime_ < kLongestGap && glm::distance(position, lastTapPosition_) < kFurthest;
    lastTapTime_ = now;
    lastTapPosition_ = position;
    return tapCount_ = repeats ? tapCount_ + 1 : 1;
}

bool Input::Apply(const KeyEvent& event) {
    // A key changes at most once a frame, so a press and its release are seen in separate frames.
    if (Has(pressed_, event.key) || Has(released_, event.key)) return false;
    if (!event.down) {
        if (std::erase(held_, event.key) > 0) released_.push_back(event.key);
        return true;
    }
    // A repeat of a held key adds a stroke but no second press.
    strokes_.push_back({event.key});
    if (!Has(held_, event.key)) {
        held_.push_back(event.key);
        pressed_.push_back(event.key);
    }
    return true;
}

bool Input::Apply(const std::string& text) {
    strokes_.push_back({Key::None, text});
    return true;
}

bool Input::Has(const std::vector<Key>& keys, Key key) {
    return std::ranges::find(keys, key) != keys.end();
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) throw Error("there is no touch {}", index);
    return touches_[index];
}

std::string Input::TypedText() const {
    std::string text;
    for (const Stroke& stroke : strokes_) text += stroke.text;
    return text;
}

} // namespace tarsk::engine
