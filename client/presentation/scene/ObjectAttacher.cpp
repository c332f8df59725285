/*
 * Adds a templated child to an object, or passes an object's enabling, trigger and sound events to
 * the managers that `ioo` gives at that moment, doing nothing where one is null.
 */
#include "client/presentation/scene/ObjectAttacher.h"

#include "client/core/ioo.h"
#include "client/presentation/MusicManager.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/UIManager.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk {

void ObjectAttacher::Init() {
    // The flag is set only once a prefab is there, so a call without one leaves a later call free
    // to do the work.
    if (inited || !prefab) return;
    inited = true;
    SceneObject& child = SceneObject::Instantiate(*prefab, &GetTransform());
    child.SetName(prefab->Name());
    child.GetTransform().SetLocalScale(Vector3(1));
    child.GetTransform().SetLocalPosition(Vector3(0));
    obj = &child;
}

bool Shield::CanBlock() {
    return ioo::uiManager() && engine::Scene::Current().FindWithTag("Msg");
}

void Shield::OnEnable() {
    if (CanBlock()) ioo::uiManager()->DisableControl();
}

void Shield::OnDisable() {
    // Disabling comes before destruction too, so this also unblocks a shield that goes.
    if (CanBlock()) ioo::uiManager()->EnableControl();
}

void TriggerNotifier::Tell(const char* what, engine::Collider& other) {
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (!scripts || !ioo::sceneManager()) return;
    scripts->CallLuaFunction("broadcastMsg", what, Owner().Name(), static_cast<engine::Object*>(&other.GetTransform()));
}

void AudioSourceEventPlayer::Awake() {
    // An assigned source wins, then one already on the object; a source is added, with looping
    // off, only when both are missing.
    if (audioSource) return;
    audioSource = Owner().GetComponent<engine::AudioSource>();
    if (!audioSource) {
        audioSource = &Owner().AddComponent<engine::AudioSource>();
        audioSource->SetLoop(false);
    }
}

void AudioSourceEventPlayer::PlayForward(const std::string& cueName) {
    if (toolkit::Toolkit::Current().soundVolume <= 0 || cueName.empty()) return;
    if (MusicManager* music = ioo::musicManager()) {
        // The cue "click" plays "sfx/click.wav".
        music->PlaySound(audioSource.Get(), fmt::format("sfx/{}.wav", cueName), [](float) {});
    }
}

} // namespace tarsk
