/*
 * Draws one mesh for a panel with a material of its own, made on the first draw and made again
 * when the panel's clip count or the base material's version changes. The clip count picks the
 * shader by name, and the clip regions of the panel and its ancestors are then written into the
 * material before each clipped draw. The base material is only copied, so the queue, texture and
 * clip values set here stay out of it.
 */
#include "engine/toolkit/DrawCall.h"

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Toolkit.h"
#include "engine/toolkit/Widget.h"

#include <array>

namespace tarsk::toolkit {

using namespace engine;

namespace {

constexpr std::string_view kDefaultShader = "Unlit/Transparent Colored";
/// The shaders of the clipped variants read up to this many levels.
constexpr int kClipLevels = 4;
constexpr std::array<std::string_view, kClipLevels> kClipRange{"_ClipRange0", "_ClipRange1", "_ClipRange2",
                                                               "_ClipRange3"};
constexpr std::array<std::string_view, kClipLevels> kClipArgs{"_ClipArgs0", "_ClipArgs1", "_ClipArgs2", "_ClipArgs3"};

// `part` must not be empty: an empty one is found at every pass and the loop would not end.
void RemoveAll(std::string& text, std::string_view part) {
    for (std::size_t found; (found = text.find(part)) != std::string::npos;) text.erase(found, part.size());
}

/// The name without the marks of a clipped variant.
std::string PlainShaderName(std::string_view given) {
    std::string name(given == "GUI/Text Shader" ? "Unlit/Text" : given);
    const std::size_t size = name.size();
    // The level number stands last, so it goes before the other marks: "Hidden/Unlit/Text
    // (TextureClip) 2" loses " 2", then "Hidden/", then " (TextureClip)", and leaves "Unlit/Text".
    if (size > 2 && name[size - 2] == ' ' && name[size - 1] >= '1' && name[size - 1] <= '9') name.resize(size - 2);
    if (name.starts_with("Hidden/")) name.erase(0, 7);
    RemoveAll(name, " (SoftClip)");
    RemoveAll(name, " (TextureClip)");
    return name;
}

/// An angle in degrees, from -180 to 180.
float Wrapped(float degrees) {
    // `fmod` keeps the sign of its input, so a negative rest is lifted by a full turn: 350 gives
    // 170 and then -10, while -190 gives -10, 350 and then 170. Exactly 180 comes out as -180.
    degrees = std::fmod(degrees + 180, 360.f);
    return (degrees < 0 ? degrees + 360 : degrees) - 180;
}

} // namespace

DrawCall::DrawCall(Panel& panel, Material* material, Texture* texture, Shader* shader)
    : panel_(&panel), baseMaterial_(material), texture_(texture), shader_(shader), mesh_(MakeAsset<Mesh>()) {}

std::vector<std::string> DrawCall::ShaderCandidates(std::string_view given, const Panel& panel) {
    const std::string name = PlainShaderName(given);
    const int levels = panel.ClipCount();
    if (levels == 0) return {name};
    if (panel.clipping == Panel::Clipping::TextureMask) {
        // The number counts the levels beyond the first, unlike the names below: three levels ask
        // for "(TextureClip) 2".
        return {levels == 1 ? fmt::format("Hidden/{} (TextureClip)", name)
                            : fmt::format("Hidden/{} (TextureClip) {}", name, levels - 1)};
    }
    // In order of preference, as `MakeMaterial` takes the first that is found. One level of
    // "Unlit/Text" tries "Hidden/Unlit/Text 1", "Unlit/Text 1" and "Unlit/Text (SoftClip)".
    std::vector<std::string> candidates{fmt::format("Hidden/{} {}", name, levels), fmt::format("{} {}", name, levels)};
    if (levels == 1) candidates.push_back(name + " (SoftClip)");
    return candidates;
}

Shader* DrawCall::LoadShader(const std::string& name) {
    return Toolkit::Current().FindShader(name);
}

void DrawCall::MakeMaterial() {
    // A shader given to the draw call wins over the base material's; with neither, the default
    // name is used.
    const Shader* given = shader_ ? shader_.Get() : baseMaterial_ ? baseMaterial_->GetShader() : nullptr;
    Shader* shader = nullptr;
    for (const std::string& candidate : ShaderCandidates(given ? given->Name() : kDefaultShader, *panel_)) {
        shader = LoadShader(candidate);
        if (shader) break;
    }
    if (!shader) shader = Shader::Find(kDefaultShader);
    // A new material replaces the old one, so values set on the old one through `DynamicMaterial`
    // are lost. The queue and texture are set after the copy so that they override the base
    // material's.
    material_ = baseMaterial_ ? baseMaterial_->Copy() : MakeAsset<Material>();
    copied_ = baseMaterial_ ? baseMaterial_->Version() : 0;
    material_->SetShader(shader);
    material_->SetRenderQueue(queue_);
    if (texture_) material_->SetMainTexture(texture_);
}

void DrawCall::SetRenderQueue(int queue) {
    if (queue == queue_) return;
    queue_ = queue;
    // `MakeMaterial` applies the stored queue later when there is no material yet.
    if (material_) {
        material_->SetRenderQueue(queue);
    } else if (Widget* widget = partical.Get(); widget && widget->GetMaterial()) {
        widget->GetMaterial()->SetRenderQueue(queue);
    }
}

void DrawCall::SetClipping() {
    const Transform& own = panel_->GetTransform();
    int level = 0;
    // Goes outward from the panel itself, so level 0 is the innermost region. Panels that don't
    // clip use up no level, and regions beyond the fourth are left out.
    for (const Panel* panel = panel_; panel && level < kClipLevels; panel = panel->ParentPanel()) {
        if (!panel->HasClipping()) continue;
        Vector4 range = panel->DrawCallClipRange();
        float angle = 0;
        if (panel != panel_) {
            // An outer region is brought into this panel's coordinates by the offset between the two panels.
            const Vector3 offset = panel->GetTransform().InverseTransformPoint(own.Position());
            range.x -= offset.x;
            range.y -= offset.y;
            angle = Wrapped(panel->GetTransform().EulerAngles().z - own.EulerAngles().z);
        }
        const Vector2 softness = panel->clipSoftness;
        // A smaller softness gives a steeper edge: an extent of 200 with softness 20 gives 10.
        // Zero softness takes 1000, which avoids the division and makes the edge practically hard.
        const Vector2 sharpness(softness.x > 0 ? range.z / softness.x : 1000,
                                softness.y > 0 ? range.w / softness.y : 1000);
        const float radians = -angle * std::numbers::pi_v<float> / 180;
        // Offset and scale, so that position * scale + offset is 0 at the region's centre: with
        // centre 100 and extent 200, position 300 gives 300 * 0.005 - 0.5 = 1.
        material_->SetVector(kClipRange[level], {-range.x / range.z, -range.y / range.w, 1 / range.z, 1 / range.w});
        material_->SetVector(kClipArgs[level], {sharpness.x, sharpness.y, std::sin(radians), std::cos(radians)});
        ++level;
    }
    if (panel_->clipping == Panel::Clipping::TextureMask) material_->SetTexture("_ClipTex", panel_->clipTexture);
}

Drawable::Order DrawCall::DrawOrder() const {
    return {panel_->Owner().Layer(), panel_->sortingOrder, queue_, panel_->GetTransform().Position().z};
}

void DrawCall::Draw() {
    const int clipCount = panel_->ClipCount();
    // A widget's material that changed its values, as a transition does, is copied again.
    const bool behind = baseMaterial_ && baseMaterial_->Version() != copied_;
    if (!material_ || clipCount != std::exchange(clipCount_, clipCount) || behind) MakeMaterial();
    // Comes after `MakeMaterial`, since a new material has no regions yet, and on each draw, since
    // panels can move or resize without a change of count.
    if (clipCount > 0) SetClipping();
    Graphics::Current().Draw(*mesh_, *material_, panel_->GetTransform().LocalToWorld(), texture_);
}

void DrawCall::End() {
    SetShown(false);
    Destroy();
}

} // namespace tarsk::toolkit
