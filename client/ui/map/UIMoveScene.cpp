/*
 * Start records a rest, a left and a right place for each layer. A sideways drag tweens the layers
 * to one of the side sets and remembers it in loc; otherwise Update offsets them from the
 * remembered set by the tilt. Both go through PlayTween on the same tween per layer, so countdown
 * keeps the tilt from taking over a slide.
 */
#include "client/ui/map/UIMoveScene.h"

#include "engine/input/Input.h"
#include "engine/scene/Clock.h"
#include "engine/toolkit/Tweens.h"

#include <cmath>

namespace tarsk {

namespace {
/// Sideways drags shorter than this, in screen pixels, slide nothing.
constexpr float kSlide = 20;
} // namespace

void UIMoveScene::Start() {
    loc = location::mid;
    poss.clear();
    lposs.clear();
    rposs.clear();
    layersTP.clear();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // A missing layer still gets its entries, so that index i means the same layer in every
        // list.
        const Vector3 rest = layers[i] ? layers[i]->GetTransform().LocalPosition() : Vector3(0);
        poss.push_back(rest);
        lposs.push_back(rest + Vector3(-tweenleft * Rate(i), 0, 0));
        rposs.push_back(rest + Vector3(tweenright * Rate(i), 0, 0));
        layersTP.emplace_back(layers[i] ? &layers[i]->GetOrAddComponent<toolkit::TweenPosition>() : nullptr);
        if (layersTP.back()) layersTP.back()->SetEnabled(false);
    }
}

void UIMoveScene::Update() {
    if (countdown > 0) {
        countdown -= engine::Clock::Current().DeltaTime();
        return;
    }
    UpdateAcce();
}

void UIMoveScene::UpdateAcce() {
    if (accFrameCount <= 0 || engine::Clock::Current().FrameCount() % accFrameCount != 0) return;
    const float a = engine::Input::Current().acceleration.x;
    if (std::abs(lastPos - a) < 0.001f) return;
    // leftMax is a size, negated here. With rightMax 0.5, range 100 and a rate of 0.2, a reading
    // of 0.8 counts as 0.5 and puts the layer 10 units left of its rest.
    const float b = a < -leftMax ? -leftMax : std::min(a, rightMax);
    const std::vector<Vector3>& rests = loc == location::left ? lposs : loc == location::right ? rposs : poss;
    for (std::size_t i = 0; i < layersTP.size() && i < rests.size(); ++i) {
        const Vector3 rest = rests[i];
        PlayTween(layersTP[i].Get(), {rest.x - b * range * Rate(i), rest.y, rest.z});
    }
    lastPos = b;
}

void UIMoveScene::OnDrag(Vector2 delta) {
    if (delta.x <= kSlide && delta.x >= -kSlide) return;
    const bool right = delta.x > kSlide;
    const std::vector<Vector3>& places = right ? rposs : lposs;
    for (std::size_t i = 0; i < layersTP.size() && i < places.size(); ++i) PlayTween(layersTP[i].Get(), places[i]);
    loc = right ? location::right : location::left;
    countdown = tweentime;
}

void UIMoveScene::PlayTween(toolkit::TweenPosition* tween, Vector3 to) {
    if (!tween || tween->GetTransform().LocalPosition() == to) return;
    // Starting from the present place lets a new target take over in mid-move without a jump.
    tween->from = tween->GetTransform().LocalPosition();
    tween->to = to;
    tween->SetEnabled(true);
    tween->ResetToBeginning();
    tween->PlayForward();
}

} // namespace tarsk
