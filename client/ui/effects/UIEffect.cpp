/*
 * Before each render, walks from the widget's own panel up through its parents and writes one clip
 * level to the material for each panel that clips, the innermost as level 0. Each outer range is
 * first moved into the own panel's coordinates, because one matrix serves all levels. The material
 * is the private copy if there is one, else the renderer's shared one, in which case the values
 * land on that shared material.
 */
#include "client/ui/effects/UIEffect.h"

#include "client/core/Debugger.h"
#include "engine/toolkit/Panel.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tarsk {

using engine::Material;
using engine::Vector4;
using toolkit::Panel;

namespace {

constexpr int kClipLevels = 4;
constexpr std::array<std::string_view, kClipLevels> kClipRange{"_ClipRange0", "_ClipRange1", "_ClipRange2",
                                                               "_ClipRange3"};
constexpr std::array<std::string_view, kClipLevels> kClipArgs{"_ClipArgs0", "_ClipArgs1", "_ClipArgs2", "_ClipArgs3"};

/// An angle in degrees, from -180 to 180.
float Wrapped(float degrees) {
    // `fmod` keeps the sign of its input, hence the correction below: 350 becomes 170 and then
    // -10, while -190 becomes -10, then 350 and then 170.
    degrees = std::fmod(degrees + 180, 360.f);
    return (degrees < 0 ? degrees + 360 : degrees) - 180;
}

} // namespace

engine::Renderer* UIEffect::GetRenderer() const {
    return Owner().GetComponent<engine::Renderer>();
}

void UIEffect::Awake() {
    // Puts the template's material on the renderer without copying it, unlike `SetMaterial`.
    if (engine::Renderer* renderer = GetRenderer(); renderer && mMat) renderer->SetSharedMaterial(mMat.Get());
}

Material* UIEffect::GetMaterial() const {
    if (mMat) return mMat.Get();
    const engine::Renderer* renderer = GetRenderer();
    return renderer ? renderer->SharedMaterial() : nullptr;
}

void UIEffect::SetMaterial(Material* material) {
    if (material) {
        mMat = material->Copy();
        mMat->SetName(fmt::format("[Effect]{}{}", material->RenderQueue(), material->Name()));
    } else {
        mMat = nullptr;
    }
    if (engine::Renderer* renderer = GetRenderer()) renderer->SetSharedMaterial(mMat.Get());
    MarkAsChanged();
}

engine::Texture* UIEffect::MainTexture() const {
    const Material* material = GetMaterial();
    return material ? material->MainTexture() : nullptr;
}

engine::Shader* UIEffect::GetShader() const {
    const Material* material = GetMaterial();
    return material ? material->GetShader() : nullptr;
}

void UIEffect::SetMainTexture(engine::Texture* /*texture*/) {
    throw Error("UIEffect has no mainTexture setter");
}

void UIEffect::SetShader(engine::Shader* /*shader*/) {
    throw Error("UIEffect has no shader setter");
}

void UIEffect::OnWillRender() {
    const Panel* own = GetPanel();
    Material* material = GetMaterial();
    // `SetClipping` uses the panel without a check of its own and relies on this one.
    if (!own || !material) return;
    const Transform& ownPlace = own->GetTransform();
    int level = 0;
    for (const Panel* panel = own; panel; panel = panel->ParentPanel()) {
        if (!panel->HasClipping()) continue;
        Vector4 range = panel->DrawCallClipRange();
        float angle = 0;
        if (panel != own) {
            // An outer region is brought into the own panel's coordinates by the offset between the two panels.
            const engine::Vector3 offset = panel->GetTransform().InverseTransformPoint(ownPlace.Position());
            range.x -= offset.x;
            range.y -= offset.y;
            const engine::Vector3 turn = panel->GetTransform().EulerAngles() - ownPlace.EulerAngles();
            angle = Wrapped(turn.z);
            // Wrapped first, so that a difference of 360 degrees counts as none. The level is
            // still written after the warning, with the Z turn alone.
            if (std::abs(Wrapped(turn.x)) > 0.001f || std::abs(Wrapped(turn.y)) > 0.001f) {
                Debugger::LogWarning("Panel can only be clipped properly if X and Y rotation is left at 0");
            }
        }
        SetClipping(*material, level++, range, panel->clipSoftness, angle);
    }
}

void UIEffect::SetClipping(Material& material, int level, Vector4 range, engine::Vector2 softness, float angle) const {
    // The mesh's coordinates into those of the own panel, in which every level's range is given.
    material.SetMatrix("_TransMatrix", GetPanel()->GetTransform().WorldToLocal() * GetTransform().LocalToWorld());
    // A fifth clipping panel and those beyond it are left out; the four nearest keep their levels.
    if (level >= kClipLevels) return;
    // Extent divided by softness, so 200 with a softness of 20 gives 10. Zero softness takes 1000,
    // a nearly hard edge, and avoids the division.
    const engine::Vector2 sharpness(softness.x > 0 ? range.z / softness.x : 1000,
                                    softness.y > 0 ? range.w / softness.y : 1000);
    const float radians = -angle * std::numbers::pi_v<float> / 180;
    const auto at = static_cast<std::size_t>(level);
    // Stored as offset and scale, so that a coordinate times the scale plus the offset gives -1 to
    // 1 inside the range. With x 100 and z 50 that is -2 and 0.02: 150 lands on 1 and 50 on -1.
    material.SetVector(kClipRange[at], {-range.x / range.z, -range.y / range.w, 1 / range.z, 1 / range.w});
    material.SetVector(kClipArgs[at], {sharpness.x, sharpness.y, std::sin(radians), std::cos(radians)});
}

} // namespace tarsk
