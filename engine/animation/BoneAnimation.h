#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Component.h"

namespace tarsk::engine {

/// A rigged figure's player: named states, each a clip that keys the bones below the object, and the events of
/// those clips, which reach `onEvent` by their function's name before they reach the object's components.
class BoneAnimation final : public Component {
public:
    struct State {
        std::string name;
        Handle<AnimationClip> clip;
        bool loop = true;
        float speed = 1;

        static void Describe(auto& type) {
            type.Class("Engine.BoneAnimation.State");
            type.Field("name", &State::name);
            type.Field("clip", &State::clip);
            type.Field("loop", &State::loop);
            type.Field("speed", &State::speed);
        }
    };
    using EventCallback =
        Delegate<"Engine.BoneAnimation.EventCallback", void(BoneAnimation* animation, std::string name)>;

    /// Starts the named state from its beginning. False, and nothing changes, for a name it lacks.
    bool Play(const std::string& name);
    void Stop();
    const std::string& CurrentState() const { return current_; }
    bool IsPlaying() const { return !current_.empty() && !done_; }

    std::vector<State> states;
    /// Played when the object wakes; empty plays nothing.
    std::string defaultState;
    float timeScale = 1;
    EventCallback onEvent;

    static void Describe(auto& type) {
        type.Class("Engine.BoneAnimation", Extends<Component>);
        type.Field("states", &BoneAnimation::states);
        type.Field("defaultState", &BoneAnimation::defaultState);
        type.Field("timeScale", &BoneAnimation::timeScale);
        type.Field("onEvent", &BoneAnimation::onEvent, ForScripts);
        type.Property("currentState", &BoneAnimation::CurrentState);
        type.Property("isPlaying", &BoneAnimation::IsPlaying);
        type.Method("Play", &BoneAnimation::Play);
        type.Method("Stop", &BoneAnimation::Stop);
    }

private:
    void Start() override;
    void Update() override;

    const State* Find(std::string_view name) const;

    ClipPlayback playback_;
    std::string current_;
    bool done_ = false;
};

} // namespace tarsk::engine
