#pragma once

#include "client/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/toolkit/Widget.h"

namespace tarsk {

/// Keeps its renderer's material just above (`cover`) or just below the draw call of a UI widget, following it every
/// frame, so that an effect sorts with the interface. The material is its own copy while the game runs, and goes with
/// the component.
class ChangeRenderQueue final : public Component {
public:
    /// The queue of `referObject`'s draw call, else of the first of `referObjects` that has one; -1 without.
    int GetRefRenderQueue() const;
    /// Its own material, made from the renderer's; none without a renderer or material.
    engine::Material* RebuildMaterial();

    /// The queue used without a reference, and the last one set.
    int renderQueue = 3000;
    Handle<toolkit::Widget> referObject;
    std::vector<Handle<toolkit::Widget>> referObjects;
    bool cover = true;
    Handle<engine::Material> dynamicMat;

    static void Describe(auto& type) {
        type.Class("ChangeRenderQueue", Extends<Component>, ForTemplates);
        type.Field("renderQueue", &ChangeRenderQueue::renderQueue);
        type.Field("referObject", &ChangeRenderQueue::referObject);
        type.Field("referObjects", &ChangeRenderQueue::referObjects);
        type.Field("cover", &ChangeRenderQueue::cover);
    }

private:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    int Beside(int reference) const { return cover ? reference + 1 : reference - 1; }
};

} // namespace tarsk
