/*
 * Gives the renderer a material of its own and keeps that material's queue one step from a
 * widget's draw call. OnEnable and Update both make the copy through RebuildMaterial when there is
 * none yet, and OnDestroy destroys it.
 */
#include "client/presentation/effects/ChangeRenderQueue.h"

#include "client/core/Util.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/DrawCall.h"
#include "engine/toolkit/Widget.h"

namespace tarsk {
namespace {

// A missing widget and a widget without a draw call both give -1.
int QueueOf(const toolkit::Widget* widget) {
    const toolkit::DrawCall* drawCall = widget ? widget->GetDrawCall() : nullptr;
    return drawCall ? drawCall->RenderQueue() : -1;
}

} // namespace

int ChangeRenderQueue::GetRefRenderQueue() const {
    if (const int queue = QueueOf(referObject.Get()); queue >= 0) return queue;
    for (const Handle<toolkit::Widget>& widget : referObjects) {
        if (const int queue = QueueOf(widget.Get()); queue >= 0) return queue;
    }
    return -1;
}

engine::Material* ChangeRenderQueue::RebuildMaterial() {
    auto* renderer = Owner().GetComponent<engine::Renderer>();
    engine::Material* material = Util::GetRenderMaterial(renderer);
    if (!material) return nullptr;
    dynamicMat = Util::CreateMaterial(material);
    if (dynamicMat) renderer->SetSharedMaterial(dynamicMat.Get());
    return dynamicMat.Get();
}

void ChangeRenderQueue::OnEnable() {
    engine::Material* material = dynamicMat ? dynamicMat.Get() : RebuildMaterial();
    if (!material) return;
    const int reference = GetRefRenderQueue();
    // A reference of 3005 gives 3006 with `cover` and 3004 without it.
    material->SetRenderQueue(reference == -1 ? renderQueue : Beside(reference));
}

void ChangeRenderQueue::Update() {
    const int reference = GetRefRenderQueue();
    // Once the reference is lost, the queue set last stays in force.
    if (reference == -1) return;
    engine::Material* material = dynamicMat ? dynamicMat.Get() : RebuildMaterial();
    if (!material) return;
    renderQueue = Beside(reference);
    material->SetRenderQueue(renderQueue);
}

void ChangeRenderQueue::OnDestroy() {
    if (dynamicMat) dynamicMat->DestroyNow();
    dynamicMat = nullptr;
}

} // namespace tarsk
