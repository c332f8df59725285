/*
 * Sizes a strip item in LateUpdate by its distance from the middle of its panel, then sets it
 * beside its front item using the scales of both. Apart from that, CenterOn reaches the strip's
 * pictures through the shared scroll view to reorder their depths, and TweenTo lets one move run
 * at a time.
 */
#include "client/ui/map/UIMapContent.h"

#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ScrollView.h"
#include "engine/toolkit/SpriteWidget.h"
#include "engine/toolkit/TextureWidget.h"
#include "engine/toolkit/Tweens.h"

#include <cmath>

namespace tarsk {

namespace {

/// The half width of the design screen: an item this far from the middle has its smallest size.
constexpr float kHalfWidth = 375;

void SetPictureDepths(SceneObject& under, int depth) {
    for (auto* sprite : under.GetComponentsInChildren<toolkit::SpriteWidget>()) sprite->SetDepth(depth);
    for (auto* texture : under.GetComponentsInChildren<toolkit::TextureWidget>()) texture->SetDepth(depth);
}

} // namespace

toolkit::ScrollView* UIMapContent::SharedScrollView() const {
    // A strip that has gone is replaced by the next that asks.
    Handle<toolkit::ScrollView>& shared = Shared::Current().scrollView;
    if (!shared) shared = Owner().GetComponentInParent<toolkit::ScrollView>();
    return shared.Get();
}

void UIMapContent::Start() {
    SharedScrollView();
    if (!panel) {
        if (auto* nearest = Owner().GetComponentInParent<toolkit::Panel>()) panel = &nearest->GetTransform();
    }
    CacheScale = GetTransform().LocalScale();
}

void UIMapContent::LateUpdate() {
    if (panel) {
        const float x = panel->InverseTransformPoint(GetTransform().Position()).x;
        // t is 1 in the middle and 0 from kHalfWidth outward, and the cubic below eases both ends:
        // x = 0 gives full size, 187.5 gives 0.65, and 375 or more gives 0.3.
        const float t = std::clamp(1 - std::abs(x / kHalfWidth), 0.f, 1.f);
        const float grown = 0.3f + 0.7f * (3 * t * t - 2 * t * t * t);
        // Scaling the size kept at Start, not the current one, keeps the factor from compounding
        // every frame.
        GetTransform().SetLocalScale(CacheScale * grown);
    }
    if (!front) return;
    const auto* widget = Owner().GetComponent<toolkit::Widget>();
    // This item's width stands for both, so even gaps rely on equal widths: 200 wide, gap 10,
    // scales 1 and 0.65 give 100 + 10 + 65 = 175.
    const int half = (widget ? widget->Width() : 0) / 2;
    const float offset = static_cast<float>(half) * front->LocalScale().x + gap +
                         static_cast<float>(half) * GetTransform().LocalScale().x;
    GetTransform().SetLocalPosition(front->LocalPosition() + Vector3(offset, 0, 0));
}

void UIMapContent::CenterOn(SceneObject* go) {
    // The whole strip goes to 0 first; done afterwards, this would lower the raised item too.
    if (toolkit::ScrollView* view = SharedScrollView()) SetPictureDepths(view->Owner(), 0);
    if (go) SetPictureDepths(*go, 100);
}

void UIMapContent::TweenTo(Transform* trans, Vector3 destination, float duration) {
    isPlayed = false;
    if (isPlaying || !trans) return;
    auto& tween = toolkit::TweenPosition::Begin(trans->Owner(), duration, destination);
    if (trans->LocalPosition() != destination) isPlaying = true;
    tween.onFinished = WhileAlive(this, [this] {
        isPlaying = false;
        isPlayed = true;
    });
}

} // namespace tarsk
