#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

namespace tarsk::toolkit {

class Panel;
class Widget;

/// The geometry of consecutive widgets of one panel that share a material, texture and shader, drawn at once. Its panel
/// makes, fills and ends it.
///
/// Its material is made from the widgets' material, or a plain one, with a shader that fits the panel's clipping:
/// shaders are found by name through `Toolkit::FindShader`.
class DrawCall final : public engine::Object, public engine::Drawable {
public:
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    Panel& GetPanel() const { return *panel_; }
    engine::Material* BaseMaterial() const { return baseMaterial_; }
    engine::Texture* MainTexture() const { return texture_; }
    /// The material it draws with; none until it first draws.
    engine::Material* DynamicMaterial() const { return material_; }

    int RenderQueue() const { return queue_; }
    /// A change goes to its material, or, while it has none, to the material of `partical`.
    void SetRenderQueue(int queue);
    /// A widget that draws through a material of its own and should be sorted with this draw call.
    engine::Handle<Widget> partical;

    /// The name of the shader that a draw call with `name` needs in `panel`, or several names to try in turn. The
    /// last resort is the engine's "Unlit/Transparent Colored".
    static std::vector<std::string> ShaderCandidates(std::string_view name, const Panel& panel);

    Order DrawOrder() const override;
    void Draw() override;

    static void Describe(auto& type) {
        type.Class("Toolkit.DrawCall", engine::Extends<engine::Object>);
        type.Property("renderQueue", &DrawCall::RenderQueue, &DrawCall::SetRenderQueue);
        type.Property("baseMaterial", &DrawCall::BaseMaterial);
        type.Property("dynamicMaterial", &DrawCall::DynamicMaterial);
        type.Property("mainTexture", &DrawCall::MainTexture);
        type.Field("Partical", &DrawCall::partical, engine::ForScripts);
        type.StaticMethod("LoadShader", &DrawCall::LoadShader);
    }

private:
    friend class Panel;

    DrawCall(Panel& panel, engine::Material* material, engine::Texture* texture, engine::Shader* shader);

    /// The shader of that name for draw calls, or none.
    static engine::Shader* LoadShader(const std::string& name);
    bool Matches(engine::Material* material, engine::Texture* texture, engine::Shader* shader) const {
        return baseMaterial_ == material && texture_ == texture && shader_ == shader;
    }
    void MakeMaterial();
    void SetClipping();
    /// Stops drawing at once, and goes at the end of the frame.
    void End();
    void Retire() override { SetShown(false); }

    std::string name_ = "DrawCall";
    Panel* panel_;
    engine::Handle<engine::Material> baseMaterial_;
    engine::Handle<engine::Texture> texture_;
    engine::Handle<engine::Shader> shader_;
    engine::Handle<engine::Material> material_;
    engine::Handle<engine::Mesh> mesh_;
    int clipCount_ = -1;
    /// The version of the base material that the material was copied from.
    std::uint64_t copied_ = 0;
    int queue_ = engine::kTransparentQueue;
};

} // namespace tarsk::toolkit
