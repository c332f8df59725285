/*
 * Wraps the animator's setters so that callers need not wait for it to be initialised. Each public
 * setter packs its arguments into one `Handle` and passes it to Give, which applies or queues it;
 * Update drains the queue.
 */
#pragma once

#include "client/core/Engine.h"
#include "engine/animation/Animator.h"

#include <deque>
#include <variant>

namespace tarsk {

/// Gives commands to the object's animator, keeping those that come before it is initialised and handing them on
/// one a frame, in order, once it is.
class AnimatorWatchDog final : public Component {
public:
    enum class HandleType { SetTrigger = 0, SetBool = 1, SetInt = 2, SetFloat = 3, Play = 4 };
    // One stored command. It shares its name with the engine's handle template and hides it inside
    // this class, hence the qualified `engine::Handle` below.
    struct Handle {
        HandleType type = HandleType::Play;
        std::string key;
        // Empty for SetTrigger and Play, otherwise the type that `type` names. The setters below
        // keep the two in step.
        std::variant<std::monostate, bool, int, float> value;
    };

    void SetInteger(const std::string& key, int value) { Give({HandleType::SetInt, key, value}); }
    void SetFloat(const std::string& key, float value) { Give({HandleType::SetFloat, key, value}); }
    void SetTrigger(const std::string& key) { Give({HandleType::SetTrigger, key, {}}); }
    void SetBool(const std::string& key, bool value) { Give({HandleType::SetBool, key, value}); }
    void Play(const std::string& key) { Give({HandleType::Play, key, {}}); }

    engine::Handle<engine::Animator> mAnimator;
    std::deque<Handle> queue;

    static void Describe(auto& type) {
        type.Class("AnimatorWatchDog", Extends<Component>);
        type.Method("SetInteger", &AnimatorWatchDog::SetInteger);
        type.Method("SetFloat", &AnimatorWatchDog::SetFloat);
        type.Method("SetTrigger", &AnimatorWatchDog::SetTrigger);
        type.Method("SetBool", &AnimatorWatchDog::SetBool);
        type.Method("Play", &AnimatorWatchDog::Play);
    }

private:
    void Awake() override;
    void Update() override;

    bool Ready() const;
    void Give(Handle command);
    void Apply(const Handle& command);
};

} // namespace tarsk
