/*
 * Filters the camera's picture through one material made from the film shader. Update prepares the
 * clamped amounts and the random value, OnRenderImage copies them to the material and blits, and
 * OnDisable destroys the material.
 */
#include "client/presentation/effects/MemoryEffectManager.h"

#include "engine/base/Random.h"
#include "engine/render/Graphics.h"

namespace tarsk {

// Needs a shader, so OnRenderImage checks for one first. After OnDisable the next picture makes a
// new material.
engine::Material& MemoryEffectManager::material() {
    if (!curMaterial) {
        curMaterial = engine::MakeAsset<engine::Material>(oldFilmShader.Get());
        curMaterial->SetName("OldFilm (Dynamic)");
    }
    return *curMaterial;
}

void MemoryEffectManager::Start() {
    // A shader that the device can't run switches the effect off; a missing one leaves it on as a
    // plain copy.
    if (oldFilmShader && !oldFilmShader->IsSupported()) SetEnabled(false);
}

void MemoryEffectManager::Update() {
    vignetteAmount = engine::Clamp01(vignetteAmount);
    oldFilmEffectAmount = engine::Clamp01(oldFilmEffectAmount);
    // Drawn once per update, so pictures rendered between two updates share the same value.
    randomValue = engine::Random::Current().Number(-1, 1);
}

void MemoryEffectManager::OnDisable() {
    if (curMaterial) curMaterial->DestroyNow();
    curMaterial = nullptr;
}

void MemoryEffectManager::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    engine::Graphics& graphics = engine::Graphics::Current();
    if (!oldFilmShader) return graphics.Blit(source, destination);
    engine::Material& film = material();
    film.SetColor("_SepiaColor", sepiaColor);
    film.SetFloat("_VignetteAmount", vignetteAmount);
    film.SetFloat("_EffectAmount", oldFilmEffectAmount);
    // The material outlives the frame, so clearing this field later leaves the last texture in it.
    if (vignetteTexture) film.SetTexture("_VignetteTex", vignetteTexture.Get());
    if (scratchesTexture) {
        film.SetTexture("_ScratchesTex", scratchesTexture.Get());
        film.SetFloat("_ScratchesXSpeed", scratchesXSpeed);
        film.SetFloat("_ScratchesYSpeed", scratchesYSpeed);
    }
    if (dustTexture) {
        film.SetTexture("_DustTex", dustTexture.Get());
        film.SetFloat("_DustXSpeed", dustXSpeed);
        film.SetFloat("_DustYSpeed", dustYSpeed);
        film.SetFloat("_RandomValue", randomValue);
    }
    graphics.Blit(source, destination, &film);
}

} // namespace tarsk
