#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

#include <map>
#include <set>

namespace tarsk::engine {

/// Plays named states, each a clip, and moves between them by parameters and triggers. It is initialised from its
/// first frame on, with its first state (or `defaultState`) playing; until then commands would be lost, so an
/// object that must give them early asks `IsInitialized` first.
class Animator final : public Component {
public:
    struct State {
        std::string name;
        Handle<AnimationClip> clip;
        float speed = 1;
        /// Played once this state's clip has ended; empty stays.
        std::string next;

        static void Describe(auto& type) {
            type.Class("Engine.Animator.State");
            type.Field("name", &State::name);
            type.Field("clip", &State::clip);
            type.Field("speed", &State::speed);
            type.Field("next", &State::next);
        }
    };
    /// From `from` (empty: any state) to `to`, once the parameter `when` is at least `threshold`; a trigger is used
    /// up as it fires.
    struct Transition {
        std::string from;
        std::string to;
        std::string when;
        float threshold = 1;

        static void Describe(auto& type) {
            type.Class("Engine.Animator.Transition");
            type.Field("from", &Transition::from);
            type.Field("to", &Transition::to);
            type.Field("when", &Transition::when);
            type.Field("threshold", &Transition::threshold);
        }
    };

    bool IsInitialized() const { return initialized_; }
    /// Starts the state from its beginning, or from the fraction `normalizedTime` of its clip. An unknown name
    /// plays nothing and is logged.
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& CurrentState() const { return current_; }
    /// Seconds into the current state's clip.
    float StateTime() const { return playback_.Time(); }

    void SetBool(const std::string& name, bool value) { parameters_[name] = value ? 1.0f : 0.0f; }
    void SetInteger(const std::string& name, int value) { parameters_[name] = static_cast<float>(value); }
    void SetFloat(const std::string& name, float value) { parameters_[name] = value; }
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool GetBool(const std::string& name) const { return GetFloat(name) != 0; }
    int GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    float GetFloat(const std::string& name) const;

    std::vector<State> states;
    std::vector<Transition> transitions;
    /// Empty plays the first state.
    std::string defaultState;
    float speed = 1;
    /// By the real frame time, so that it plays on while the game is paused.
    bool unscaledTime = false;

    static void Describe(auto& type) {
        type.Class("Engine.Animator", Extends<Component>);
        type.Field("states", &Animator::states, ForTemplates);
        type.Field("transitions", &Animator::transitions, ForTemplates);
        type.Field("defaultState", &Animator::defaultState);
        type.Field("speed", &Animator::speed);
        type.Field("unscaledTime", &Animator::unscaledTime);
        type.Property("isInitialized", &Animator::IsInitialized);
        type.Property("currentState", &Animator::CurrentState);
        type.Method("Play", &Animator::Play, Omittable{1});
        type.Method("SetBool", &Animator::SetBool);
        type.Method("SetInteger", &Animator::SetInteger);
        type.Method("SetFloat", &Animator::SetFloat);
        type.Method("SetTrigger", &Animator::SetTrigger);
        type.Method("ResetTrigger", &Animator::ResetTrigger);
        type.Method("GetBool", &Animator::GetBool);
        type.Method("GetInteger", &Animator::GetInteger);
        type.Method("GetFloat", &Animator::GetFloat);
    }

private:
    void Update() override;

    const State* Find(std::string_view name) const;
    bool Holds(const Transition& transition) const;

    ClipPlayback playback_;
    std::string current_;
    std::map<std::string, float, std::less<>> parameters_;
    std::set<std::string, std::less<>> triggers_;
    bool initialized_ = false;
};

} // namespace tarsk::engine
