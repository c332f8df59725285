#pragma once

#include "engine/base/EnumType.h"
#include "engine/base/Math.h"
#include "engine/base/Service.h"

#include <deque>
#include <variant>

namespace tarsk::engine {

enum class Key { None, Back, Return, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End };

inline EnumType DescribeEnum(Key) {
    using enum Key;
    return {"Engine.Key",
            {{"None", None},
             {"Back", Back},
             {"Return", Return},
             {"Tab", Tab},
             {"Backspace", Backspace},
             {"Delete", Delete},
             {"Left", Left},
             {"Right", Right},
             {"Up", Up},
             {"Down", Down},
             {"Home", Home},
             {"End", End}}};
}

enum class Reachability { None, MobileData, Wifi };

inline EnumType DescribeEnum(Reachability) {
    using enum Reachability;
    return {"Engine.Reachability", {{"None", None}, {"MobileData", MobileData}, {"Wifi", Wifi}}};
}

/// A finger in this frame. Positions are pixels from the lower left of the screen.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    bool IsLifted() const { return phase == Phase::Ended || phase == Phase::Canceled; }

    int fingerId = 0;
    Vector2 position{0};
    /// Where it came down.
    Vector2 startPosition{0};
    Vector2 deltaPosition{0};
    float deltaTime = 0;
    /// 2 for the second of two quick taps in one place, and so on.
    int tapCount = 1;
    Phase phase = Phase::Began;
};

/// What the player did and what the device senses, as of this frame. The window, the input player and tests post
/// events; each frame takes as many as it can without hiding one, so even the shortest tap is down for one frame.
class Input final : public Service<Input> {
public:
    struct FingerEvent {
        int fingerId;
        /// Any but `Stationary`.
        Touch::Phase phase;
        Vector2 position;
    };
    struct KeyEvent {
        Key key;
        bool down;
    };
    /// Text that was entered, or else a key that went down or repeats.
    struct Stroke {
        Key key = Key::None;
        std::string text;
    };
    using Event = std::variant<FingerEvent, KeyEvent, std::string>;

    void Post(Event event) { events_.push_back(std::move(event)); }
    /// Posts the end of every touch, as when the application loses the screen.
    void CancelTouches();
    void BeginFrame();

    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// Throws `Error` for an index out of range.
    Touch GetTouch(int index) const;

    /// The primary pointer is the first finger, or the mouse.
    bool PointerPressed() const { return !touches_.empty() && touches_.front().phase == Touch::Phase::Began; }
    bool PointerHeld() const { return !touches_.empty() && !touches_.front().IsLifted(); }
    bool PointerReleased() const { return !touches_.empty() && touches_.front().IsLifted(); }
    /// Where it is or last was.
    Vector2 PointerPosition() const { return pointerPosition_; }

    bool KeyPressed(Key key) const { return Has(pressed_, key); }
    bool KeyHeld(Key key) const { return Has(held_, key); }
    bool KeyReleased(Key key) const { return Has(released_, key); }
    /// For text entry, in the order of typing.
    const std::vector<Stroke>& Strokes() const { return strokes_; }
    std::string TypedText() const;

    /// In multiples of gravity. The default is a phone held upright.
    Vector3 acceleration{0, -1, 0};
    Reachability reachability = Reachability::Wifi;

    static void Describe(auto& type) {
        type.Class("Engine.Input");
        type.StaticProperty("touchCount", &Input::TouchCount);
        type.StaticMethod("GetTouch", &Input::GetTouch);
        type.StaticProperty("pointerPressed", &Input::PointerPressed);
        type.StaticProperty("pointerHeld", &Input::PointerHeld);
        type.StaticProperty("pointerReleased", &Input::PointerReleased);
        type.StaticProperty("pointerPosition", &Input::PointerPosition);
        type.StaticMethod("GetKeyDown", &Input::KeyPressed);
        type.StaticMethod("GetKey", &Input::KeyHeld);
        type.StaticMethod("GetKeyUp", &Input::KeyReleased);
        type.StaticProperty("typedText", &Input::TypedText);
        type.StaticProperty("acceleration", [] { return Current().acceleration; });
        type.StaticProperty("reachability", [] { return Current().reachability; });
    }

private:
    static bool Has(const std::vector<Key>& keys, Key key);

    /// False when the event has to wait for the next frame.
    bool Apply(const FingerEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const std::string& text);
    int CountTap(Vector2 position);

    std::deque<Event> events_;
    std::vector<Touch> touches_;
    Vector2 pointerPosition_{0};
    std::vector<Key> pressed_;
    std::vector<Key> held_;
    std::vector<Key> released_;
    std::vector<Stroke> strokes_;
    Vector2 lastTapPosition_{0};
    double lastTapTime_ = -1;
    int tapCount_ = 0;
};

} // namespace tarsk::engine
