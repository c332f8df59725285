/*
 * Each frame takes at most one transition, then advances the current state's clip and, once that
 * has ended, goes on to the state's `next`. Changes of state go through Play, which sets the name
 * and restarts the playback together.
 */
#include "engine/animation/Animator.h"

#include "engine/base/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace tarsk::engine {

const Animator::State* Animator::Find(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? nullptr : &*found;
}

float Animator::GetFloat(const std::string& name) const {
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? 0 : found->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const State* found = Find(state);
    if (!found) {
        Log::Error("the animator of {} has no state \"{}\"", Owner().Name(), state);
        return;
    }
    current_ = found->name;
    // A state without a clip gets length 0 and a playback that never reports done, so its `next`
    // is not taken.
    const float length = found->clip ? found->clip->length : 0;
    playback_.Start(found->clip.Get(), Clamp01(normalizedTime) * length);
    // The state's first keys show at once, before the frame draws.
    if (found->clip) found->clip->Sample(Owner(), playback_.Time());
}

bool Animator::Holds(const Transition& transition) const {
    if (!transition.from.empty() && transition.from != current_) return false;
    // A set trigger counts whatever the threshold. A parameter that was never set fails even at
    // threshold 0.
    if (triggers_.contains(transition.when)) return true;
    const auto found = parameters_.find(transition.when);
    return found != parameters_.end() && found->second >= transition.threshold;
}

void Animator::Update() {
    if (!initialized_) {
        initialized_ = true;
        if (current_.empty() && !states.empty()) Play(defaultState.empty() ? states.front().name : defaultState);
    }
    for (const Transition& transition : transitions) {
        // Skipping the current state keeps a condition that stays true from restarting it every
        // frame.
        if (transition.to == current_ || !Holds(transition)) continue;
        triggers_.erase(transition.when);
        Play(transition.to);
        break;
    }

    const State* state = Find(current_);
    if (!state) return;
    const Clock& clock = Clock::Current();
    // A message may destroy this animator, so no member may be touched after Advance until the
    // handle is checked.
    const Handle<Animator> self(this);
    playback_.Advance(Owner(), (unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()) * speed * state->speed);
    if (!self || !IsActiveAndEnabled() || !playback_.IsDone()) return;
    // The events of the clip may have played another state already.
    if (const State* now = Find(current_); now && now == state && !state->next.empty()) Play(state->next);
}

} // namespace tarsk::engine
