/*
 * Builds a material in `Awake` and from then on passes the cull value and second texture to it,
 * marking the widget as changed each time. Values set before `Awake` are kept in the fields and
 * reach the material there.
 */
#include "client/ui/effects/UICullTransition.h"

#include "engine/render/Material.h"
#include "engine/toolkit/TextureWidget.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk {

void UICullTransition::Awake() {
    mWidget = Owner().GetComponent<toolkit::TextureWidget>();
    engine::Shader* shader = toolkit::Toolkit::Current().FindShader(kShader);
    cachedMaterial = engine::MakeAsset<engine::Material>(shader);
    cachedMaterial->SetName("UICullTransition");
    cachedMaterial->SetTexture("_Tex2", transitionTexture.Get());
    cachedMaterial->SetFloat("_FlipValue", cullValue);
    if (!mWidget) return;
    mWidget->SetShader(shader);
    mWidget->SetMaterial(cachedMaterial.Get());
}

void UICullTransition::Apply(float value) {
    if (cachedMaterial) cachedMaterial->SetFloat("_FlipValue", value);
    // Both fields are set together so that `Update` sees a difference only after a direct write to
    // `cullValue`. They start apart, at 1 and 0, so an untouched component applies its value once
    // in the first `Update`.
    cullValue = cachedCullValue = value;
    if (mWidget) mWidget->MarkAsChanged();
}

void UICullTransition::SetCullValue(float value) {
    if (value != cullValue) Apply(value);
}

void UICullTransition::SetTransitionTexture(engine::Texture* texture) {
    if (texture == transitionTexture.Get()) return;
    transitionTexture = texture;
    if (cachedMaterial && cachedMaterial->GetTexture("_Tex2") != texture) cachedMaterial->SetTexture("_Tex2", texture);
    if (mWidget) mWidget->MarkAsChanged();
}

void UICullTransition::Update() {
    // The field may have been written without the property, as an animation does.
    if (cullValue != cachedCullValue) Apply(cullValue);
}

} // namespace tarsk
