#include "client/ui/effects/UIEffectClip.h"

#include "client/core/Debugger.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Toolkit.h"

namespace tarsk {

namespace {

/// The shader's name without a clipping level or a suffix in parentheses.
std::string PlainName(std::string name) {
    const std::size_t size = name.size();
    if (size > 2 && name[size - 2] == ' ' && name[size - 1] >= '1' && name[size - 1] <= '9') name.resize(size - 2);
    if (name.ends_with(')')) {
        if (const std::size_t open = name.rfind(" ("); open != std::string::npos) name.resize(open);
    }
    return name;
}

} // namespace

void UIEffectClip::Awake() {
    panel = Owner().GetComponentInParent<toolkit::Panel>();
    auto* renderer = Owner().GetComponent<engine::Renderer>();
    engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    const int levels = panel ? panel->ClipCount() : 0;
    if (levels <= 0 || !material || !material->GetShader()) return;

    const std::string name = fmt::format("{} {}", PlainName(material->GetShader()->Name()), levels);
    engine::Shader* shader = toolkit::Toolkit::Current().FindShader(name);
    if (!shader) Debugger::LogError("{} not found!", name);
    dynamicMat = material->Copy();
    dynamicMat->SetName(material->Name() + " (Dynamic)");
    if (shader) dynamicMat->SetShader(shader);
    renderer->SetSharedMaterial(dynamicMat.Get());
}

void UIEffectClip::OnWillRender() {
    if (!dynamicMat || !panel || !panel->HasClipping()) return;
    const engine::Vector4 r = panel->DrawCallClipRange();
    const engine::Vector2 softness = panel->clipSoftness;
    const engine::Vector2 sharpness(softness.x > 0 ? r.z / softness.x : 1000, softness.y > 0 ? r.w / softness.y : 1000);
    const float s = 1 / GetTransform().WorldScale().x;
    const Vector3 p = -panel->GetTransform().Position() * s;
    // The range is given in the world's coordinates, so the shader is handed the mesh's place in the world.
    dynamicMat->SetMatrix("_TransMatrix", GetTransform().LocalToWorld());
    dynamicMat->SetVector("_ClipRange0", {p.x / r.z - r.x / r.z, p.y / r.w - r.y / r.w, s / r.z, s / r.w});
    dynamicMat->SetVector("_ClipArgs0", {sharpness.x, sharpness.y, 0, 1});
    // A variant for nested panels reads their levels too; those let everything through, so that only the nearest
    // panel clips instead of nothing showing.
    for (const std::string_view level : {"1", "2", "3"}) {
        dynamicMat->SetVector(fmt::format("_ClipRange{}", level), {0, 0, 0, 0});
        dynamicMat->SetVector(fmt::format("_ClipArgs{}", level), {1000, 1000, 0, 1});
    }
}

void UIEffectClip::OnDestroy() {
    if (dynamicMat) dynamicMat->Destroy();
}

} // namespace tarsk
