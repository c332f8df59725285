/*
 * Sizes the background once, then steps through two timed phases in Update, the logo and the
 * notice. `isShowHealth` tells which phase runs and `startTime` when it began. The notice is
 * loaded at the change of phase, in one of two ways, and OnDestroy gives it back the way it came.
 */
#include "client/ui/common/StartPanel.h"

#include "client/content/BundleUtils.h"
#include "client/content/ResManager.h"
#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"
#include "client/core/native/Platform.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Clock.h"
#include "engine/toolkit/TextureWidget.h"

#include <cmath>

namespace tarsk {

void StartPanel::Start() {
    startTime = engine::Clock::Current().RealTime();
    isShowHealth = false;
    healthTexture = nullptr;
    const GameManager* game = ioo::gameManager();
    if (!texBg || !game || !game->iPadBg) return;
    // The background covers screens of any shape: it grows along the side that is longer than the reference's.
    const float scale = Util::GetScreenScale();
    // Rounding up avoids falling a fraction short: a width of 1000 at a scale of 0.75 becomes
    // 1334.
    if (Util::IsLowHWRate()) {
        texBg->SetWidth(static_cast<int>(std::ceil(static_cast<float>(texBg->Width()) / scale)));
    } else if (Util::IsHighHWRate()) {
        texBg->SetHeight(static_cast<int>(std::ceil(static_cast<float>(texBg->Height()) * scale)));
    }
}

void StartPanel::Update() {
    const double now = engine::Clock::Current().RealTime();
    if (!isShowHealth) {
        if (now - startTime < logoTime) return;
        LoadHealthTexture();
        if (texBg) {
            texBg->SetMainTexture(healthTexture.Get());
            texBg->SetEnabled(healthTexture != nullptr);
        }
        isShowHealth = true;
        // The same field now times the second phase, so with both times at 2 the end comes no
        // sooner than 4 seconds after Start.
        startTime = now;
        return;
    }
    if (now - startTime < healthTime) return;
    // Repeated on each later update, so a boot object that turns up late is still told.
    if (GameManager* game = ioo::gameManager()) game->SetLogoShowEnd(true);
}

void StartPanel::LoadHealthTexture() {
    if (ResManager* resources = ioo::resManager()) {
        healthTexture = resources->LoadTexture(healthImage);
        return;
    }
    // A failure leaves the texture empty; Update then switches the background off and the phases
    // run on.
    try {
        // Bundles are stored under their names in lower case, as the bundle manager asks for them.
        const std::string path = engine::Lower(BundleUtils::ResPath(healthImage));
        engine::Bundle& bundle = engine::Bundle::Open(BundleUtils::RealPath(path));
        // Kept before the assets are loaded, so that OnDestroy can unload the bundle even when
        // loading throws.
        healthBundle = &bundle;
        for (engine::Asset* asset : bundle.LoadAll()) {
            if (auto* texture = dynamic_cast<engine::Texture*>(asset); texture && !healthTexture)
                healthTexture = texture;
        }
    } catch (const Error& failure) {
        Debugger::LogWarning("the health notice {} cannot be shown: {}", healthImage, failure.what());
    }
}

void StartPanel::OnDestroy() {
    // The bundle is checked first: a texture from it was not loaded by the resource manager, which
    // may exist by now and must not be asked to release it.
    if (engine::Bundle* bundle = healthBundle.Get()) {
        bundle->Unload(true);
        return;
    }
    if (!healthTexture) return;
    if (ResManager* resources = ioo::resManager()) resources->UnLoadAsset(healthImage);
}

Routine StartPanel::RemoveSplash() {
    co_await Wait::Seconds(0.1f);
    Platform::removeSplash();
}

} // namespace tarsk
