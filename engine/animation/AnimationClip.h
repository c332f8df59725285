#pragma once

#include "engine/base/Value.h"
#include "engine/scene/Asset.h"

#include <functional>

namespace tarsk::engine {

class SceneObject;

/// Keys of one described field of one component below the animated object: `path` names the child ("" is the
/// object itself), `component` the class, `field` the member as templates write it. A key holds one number, or the
/// numbers of a vector or colour.
struct AnimationCurve {
    struct Key {
        float time = 0;
        std::vector<float> value;

        static void Describe(auto& type) {
            type.Class("Engine.AnimationCurve.Key");
            type.Field("time", &Key::time);
            type.Field("value", &Key::value);
        }
    };

    std::string path;
    std::string component;
    std::string field;
    /// In order of time. Between two keys the value runs straight; without `step` it does, with it it jumps.
    std::vector<Key> keys;
    bool step = false;

    /// None before the first key's values are known.
    std::vector<float> Sample(float time) const;

    static void Describe(auto& type) {
        type.Class("Engine.AnimationCurve");
        type.Field("path", &AnimationCurve::path);
        type.Field("component", &AnimationCurve::component);
        type.Field("field", &AnimationCurve::field);
        type.Field("keys", &AnimationCurve::keys);
        type.Field("step", &AnimationCurve::step);
    }
};

/// At `time`, the operation `function` of the animated object's components is called with `argument`, as a message.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string argument;

    static void Describe(auto& type) {
        type.Class("Engine.AnimationEvent");
        type.Field("time", &AnimationEvent::time);
        type.Field("function", &AnimationEvent::function);
        type.Field("argument", &AnimationEvent::argument);
    }
};

/// A ".anim" file: curves that key described fields over `length` seconds, and events at points of that time.
class AnimationClip final : public Asset {
public:
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    /// Sets every keyed field below `root` to its value at `time`. A curve whose object, component or field is
    /// missing is left out.
    void Sample(SceneObject& root, float time) const;

    static void Describe(auto& type) {
        type.Class("Engine.AnimationClip", Extends<Asset>);
        type.Field("length", &AnimationClip::length);
        type.Field("loop", &AnimationClip::loop);
        type.Field("curves", &AnimationClip::curves);
        type.Field("events", &AnimationClip::events);
    }
};

/// Plays one clip on an object: its time, its keyed fields and the events that each step passes.
class ClipPlayback {
public:
    void Start(AnimationClip* clip, float time = 0);
    void Stop() { clip_ = nullptr; }

    AnimationClip* Clip() const { return clip_.Get(); }
    float Time() const { return time_; }
    /// Played to its end, for a clip that does not loop.
    bool IsDone() const { return done_; }

    /// Moves on by `seconds`, samples, and sends the events on the way, in order, as messages to `root`. Each event
    /// at the start time is sent by the step that begins there. Stops early when a message destroys `root`.
    /// `heard`, when given, is told of each event before it is sent.
    using Listener = std::function<void(const AnimationEvent& event)>;
    void Advance(SceneObject& root, float seconds, const Listener& heard = {});

private:
    void SendBetween(SceneObject& root, float from, float to, bool fromIncluded, const Listener& heard);

    Handle<AnimationClip> clip_;
    float time_ = 0;
    bool fresh_ = false;
    bool done_ = false;
};

} // namespace tarsk::engine
