/*
 * Plays one named state's clip at a time and repeats or ends it by the state's own `loop`. That
 * flag matters only for a clip that does not loop itself, since a looping one never reports done.
 */
#include "engine/animation/BoneAnimation.h"

#include "engine/scene/Clock.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace tarsk::engine {

const BoneAnimation::State* BoneAnimation::Find(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? nullptr : &*found;
}

bool BoneAnimation::Play(const std::string& name) {
    const State* state = Find(name);
    if (!state) return false;
    current_ = state->name;
    done_ = false;
    playback_.Start(state->clip.Get());
    if (state->clip) state->clip->Sample(Owner(), 0);
    return true;
}

void BoneAnimation::Stop() {
    // The name in current_ stays, so CurrentState still gives the stopped state while IsPlaying is
    // false.
    playback_.Stop();
    done_ = true;
}

void BoneAnimation::Start() {
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void BoneAnimation::Update() {
    const State* state = Find(current_);
    if (!state || done_) return;
    const Handle<BoneAnimation> self(this);
    playback_.Advance(Owner(), Clock::Current().DeltaTime() * timeScale * state->speed,
                      [&](const AnimationEvent& event) {
                          if (self) onEvent(this, event.function);
                      });
    if (!self || !playback_.IsDone() || Find(current_) != state) return;
    if (state->loop) {
        // Time past the end is dropped: a 1 s clip at 0.95 stepped by 0.1 starts again at 0, not
        // 0.05.
        playback_.Start(state->clip.Get());
    } else {
        done_ = true;
    }
}

} // namespace tarsk::engine
