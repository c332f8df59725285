#pragma once

#include "client/core/Engine.h"

namespace tarsk::engine {
class Material;
class Texture;
} // namespace tarsk::engine
namespace tarsk::toolkit {
class TextureWidget;
}

namespace tarsk {

/// Turns the picture of the texture widget on its object over like a page, to show `TransitionTexture` beneath:
/// `CullValue` 1 shows the picture whole and 0 the one beneath. It gives the widget a material of its own with the
/// flip shader, which its draw call follows.
class UICullTransition final : public Component {
public:
    static constexpr std::string_view kShader = "Wistmere/Transparent Flip";

    float CullValue() const { return cullValue; }
    void SetCullValue(float value);
    engine::Texture* TransitionTexture() const { return transitionTexture.Get(); }
    void SetTransitionTexture(engine::Texture* texture);

    static void Describe(auto& type) {
        type.Class("UICullTransition", Extends<Component>);
        type.Property("CullValue", &UICullTransition::CullValue, &UICullTransition::SetCullValue, ForBoth);
        type.Property("TransitionTexture", &UICullTransition::TransitionTexture,
                      &UICullTransition::SetTransitionTexture, ForBoth);
    }

private:
    void Awake() override;
    void Update() override;
    void Apply(float value);

    Handle<toolkit::TextureWidget> mWidget;
    Handle<engine::Texture> transitionTexture;
    Handle<engine::Material> cachedMaterial;
    float cullValue = 1;
    float cachedCullValue = 0;
};

} // namespace tarsk
