#pragma once

#include "client/core/Engine.h"
#include "engine/toolkit/EventReceiver.h"

namespace tarsk::engine {
class AudioClip;
}

namespace tarsk {

/// Plays a sound once when its object is clicked, through the toolkit's shared player, which the sound switch mutes.
class PlaySoundEx final : public Component, public toolkit::EventReceiver {
public:
    Handle<engine::AudioClip> audioClip;

    static void Describe(auto& type) {
        type.Class("PlaySoundEx", Extends<Component>);
        type.Field("audioClip", &PlaySoundEx::audioClip, ForTemplates);
    }

private:
    void OnClick() override;
};

} // namespace tarsk
