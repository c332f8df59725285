/*
 * Answers a click by handing the clip to the current toolkit's player.
 */
#include "client/ui/common/PlaySoundEx.h"

#include "engine/audio/AudioClip.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk {

void PlaySoundEx::OnClick() {
    toolkit::Toolkit::Current().PlayOneShot(audioClip.Get(), 1);
}

} // namespace tarsk
