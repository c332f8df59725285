#pragma once

#include "client/core/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace tarsk {

/// Adds one child made from `prefab`, at the object's origin with scale 1, the first time it is asked or starts.
class ObjectAttacher final : public Component {
public:
    void Init();

    Handle<SceneObject> prefab;
    Handle<SceneObject> obj;
    bool inited = false;

    static void Describe(auto& type) {
        type.Class("ObjectAttacher", Extends<Component>);
        type.Field("prefab", &ObjectAttacher::prefab, ForBoth);
        type.Method("Init", &ObjectAttacher::Init);
    }

private:
    void Start() override { Init(); }
};

/// Blocks the interface's input while it is enabled, where the message root is there to block it.
class Shield final : public Component {
public:
    static void Describe(auto& type) { type.Class("Shield", Extends<Component>, ForTemplates); }

private:
    void OnEnable() override;
    void OnDisable() override;

    static bool CanBlock();
};

/// Tells the scripts, through "broadcastMsg", when a character enters or leaves the trigger on its object, while a
/// map scene is there.
class TriggerNotifier final : public Component, public engine::TriggerListener {
public:
    static void Describe(auto& type) { type.Class("TriggerNotifier", Extends<Component>, ForTemplates); }

private:
    void OnTriggerEnter(engine::Collider& other) override { Tell("OnEnterTrigger", other); }
    void OnTriggerExit(engine::Collider& other) override { Tell("OnExitTrigger", other); }
    void Tell(const char* what, engine::Collider& other);
};

/// Plays sound cues named by animation or tween events, from "sfx/", while the interface's sounds are on.
class AudioSourceEventPlayer final : public Component {
public:
    void PlayForward(const std::string& cueName);
    void Play(const std::string& cueName) { PlayForward(cueName); }

    Handle<engine::AudioSource> audioSource;

    static void Describe(auto& type) {
        type.Class("AudioSourceEventPlayer", Extends<Component>, ForTemplates);
        type.Field("audioSource", &AudioSourceEventPlayer::audioSource);
        type.Method("PlayForward", &AudioSourceEventPlayer::PlayForward, ForTemplates);
        type.Method("Play", &AudioSourceEventPlayer::Play, ForTemplates);
    }

private:
    void Awake() override;
};

} // namespace tarsk
