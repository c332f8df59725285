/*
 * Works out what a clip's curves give at a moment, writes those values into component fields below
 * an object, and carries a running time from step to step. ClipPlayback::Advance moves that time,
 * sends the events it passes and only then samples, so the keyed fields have the last word over
 * what a message set. Messages can destroy the object or swap the clip, so both are checked again
 * after sending.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Source.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tarsk::engine {

std::vector<float> AnimationCurve::Sample(float time) const {
    if (keys.empty()) return {};
    // The first key later than `time`, so a time exactly on a key starts from that key. With keys
    // 10 at 0 s and 20 at 2 s, 0.5 s gives t = 0.25 and the value 12.5.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& from = *std::prev(after);
    const Key& to = *after;
    if (step || from.value.size() != to.value.size() || to.time <= from.time) return from.value;
    const float t = (time - from.time) / (to.time - from.time);
    std::vector<float> value(from.value.size());
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = Lerp(from.value[i], to.value[i], t);
    return value;
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    // Keys go in through the same door as a template's fields, so every described field can be keyed.
    const Source::Resolver refuse = [](std::string_view reference) -> Object& {
        throw Error("a key cannot refer to \"{}\"", reference);
    };
    for (const AnimationCurve& curve : curves) {
        SceneObject* target = curve.path.empty() ? &root : root.Child(curve.path);
        Component* component = target ? target->FindComponent(curve.component) : nullptr;
        if (!component) continue;
        const std::vector<float> value = curve.Sample(time);
        if (value.empty()) continue;
        Json fields = Json::object();
        fields[curve.field] = value.size() == 1 ? Json(value.front()) : Json(value);
        try {
            LoadMembers(*component, Source(fields, refuse, Name()));
        } catch (const Error&) { // NOLINT(bugprone-empty-catch): sampled every frame, so it would flood the log.
            // A field that its class no longer has, or of another form: the rest of the clip still plays.
        }
    }
}

void ClipPlayback::Start(AnimationClip* clip, float time) {
    clip_ = clip;
    time_ = time;
    fresh_ = true;
    done_ = false;
}

void ClipPlayback::Advance(SceneObject& root, float seconds, const Listener& heard) {
    AnimationClip* clip = clip_.Get();
    if (!clip || done_) return;
    const Handle<SceneObject> alive(&root);
    const float length = std::max(clip->length, 0.0f);
    const float from = time_;
    // Only the first step after Start includes its own start time; later steps leave it out,
    // because the step before has already covered it.
    const bool fromIncluded = std::exchange(fresh_, false);
    float to = from + std::max(seconds, 0.0f);

    if (clip->loop && length > 0 && to >= length) {
        // With length 1, from 0.8 and 2.5 seconds more, `to` is 3.3: events go out for 0.8 to 1,
        // twice for 0 to 1, then for 0 to 0.3.
        SendBetween(root, from, length, fromIncluded, heard);
        for (to -= length; alive && to >= length; to -= length) SendBetween(root, 0, length, true, heard);
        if (alive) SendBetween(root, 0, to, true, heard);
        time_ = to;
    } else {
        if (!clip->loop && to >= length) {
            to = length;
            // Set before the events go out, so that a Start made by one of them clears it again.
            done_ = true;
        }
        SendBetween(root, from, to, fromIncluded, heard);
        time_ = to;
    }
    if (alive && clip_) clip_->Sample(root, time_);
}

void ClipPlayback::SendBetween(SceneObject& root, float from, float to, bool fromIncluded, const Listener& heard) {
    const Handle<SceneObject> alive(&root);
    const Handle<AnimationClip> clip = clip_;
    for (const AnimationEvent& event : clip->events) {
        if (!alive || clip_ != clip) return;
        const bool after = fromIncluded ? event.time >= from : event.time > from;
        if (!after || event.time > to) continue;
        if (heard) heard(event);
        // The listener may itself have destroyed the object or changed the clip.
        if (alive && clip_ == clip && !event.function.empty()) root.SendMessage(event.function, event.argument);
    }
}

} // namespace tarsk::engine
