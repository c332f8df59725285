/*
 * Chooses a renderer's material and sort order, and lets listeners on the same object prepare it
 * before each draw.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::engine {

Material& Renderer::OwnMaterial() {
    // Copies when there is no own material yet or another was set since; afterwards both handles
    // agree, so repeated calls return the same one.
    if (!own_ || own_ != material_) material_ = own_ = material_ ? material_->Copy() : MakeAsset<Material>();
    return *own_;
}

Drawable::Order Renderer::DrawOrder() const {
    return {Owner().Layer(), sortingOrder, material_ ? material_->RenderQueue() : kTransparentQueue,
            GetTransform().Position().z};
}

void Renderer::Draw() {
    // By index, since a listener may add components.
    for (std::size_t i = 0; i < Owner().Components().size(); ++i) {
        Component* component = Owner().Components()[i];
        auto* listener = dynamic_cast<RenderListener*>(component);
        if (listener && component->IsActiveAndEnabled()) listener->OnWillRender();
    }
    // The material is read after the listeners have run, so one that they set takes effect in this
    // draw.
    DrawWith(material_ ? *material_ : Graphics::Current().DefaultMaterial());
}

} // namespace tarsk::engine
