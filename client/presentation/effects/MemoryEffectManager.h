#pragma once

#include "client/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace tarsk {

/// An old-film look on the picture of the camera on its object: a sepia tint, a vignette, and scratches and dust
/// that drift. Its material is made on first use and goes when the component is disabled. Without a shader the
/// picture passes unchanged.
class MemoryEffectManager final : public Component, public engine::ImageEffect {
public:
    engine::Material& material();

    Handle<engine::Shader> oldFilmShader;
    float oldFilmEffectAmount = 1;
    Color sepiaColor = engine::kWhite;
    Handle<engine::Texture> vignetteTexture;
    float vignetteAmount = 1;
    Handle<engine::Texture> scratchesTexture;
    float scratchesXSpeed = 0;
    float scratchesYSpeed = 0;
    Handle<engine::Texture> dustTexture;
    float dustXSpeed = 0;
    float dustYSpeed = 0;
    Handle<engine::Material> curMaterial;
    float randomValue = 0;

    static void Describe(auto& type) {
        // Scripts may switch it on and off; its settings belong to the template.
        type.Class("MemoryEffectManager", Extends<Component>);
        type.Field("oldFilmShader", &MemoryEffectManager::oldFilmShader, ForTemplates);
        type.Field("oldFilmEffectAmount", &MemoryEffectManager::oldFilmEffectAmount, ForTemplates);
        type.Field("sepiaColor", &MemoryEffectManager::sepiaColor, ForTemplates);
        type.Field("vignetteTexture", &MemoryEffectManager::vignetteTexture, ForTemplates);
        type.Field("vignetteAmount", &MemoryEffectManager::vignetteAmount, ForTemplates);
        type.Field("scratchesTexture", &MemoryEffectManager::scratchesTexture, ForTemplates);
        type.Field("scratchesXSpeed", &MemoryEffectManager::scratchesXSpeed, ForTemplates);
        type.Field("scratchesYSpeed", &MemoryEffectManager::scratchesYSpeed, ForTemplates);
        type.Field("dustTexture", &MemoryEffectManager::dustTexture, ForTemplates);
        type.Field("dustXSpeed", &MemoryEffectManager::dustXSpeed, ForTemplates);
        type.Field("dustYSpeed", &MemoryEffectManager::dustYSpeed, ForTemplates);
    }

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
};

} // namespace tarsk
