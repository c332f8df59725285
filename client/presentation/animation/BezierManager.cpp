/*
 * Three timed effects: a move along a curve, a background slide and an upgrade's star sequence.
 * The curve move runs two clocks in Update, one for the position and one for the callback. The
 * slide leaves its timing to the toolkit's tween, and the star sequence is a routine that only
 * permits closing once it has run through.
 */
#include "client/presentation/animation/BezierManager.h"

#include "client/core/Debugger.h"
#include "engine/scene/Clock.h"
#include "engine/toolkit/EventListener.h"
#include "engine/toolkit/Tweens.h"

namespace tarsk {
namespace {

// Cubic Bézier in Bernstein form: the weights add up to 1, `s` = 0 gives the first point and `s` =
// 1 the last.
Vector3 PointOn(const std::array<Vector3, 4>& p, float s) {
    const float r = 1 - s;
    return r * r * r * p[0] + 3 * r * r * s * p[1] + 3 * r * s * s * p[2] + s * s * s * p[3];
}

} // namespace

void BezierManager::Play(Vector3 start, Vector3 nearEnd, Vector3 nearStart, Vector3 end, float tick) {
    if (tick != 0) speed = tick;
    // The second point pulls near the end and the third near the start.
    curve_ = {start, nearStart, nearEnd, end};
    moved_ = 0;
    moveLength_ = tick;
    moving_ = true;
    isPlay = true;
}

void BezierManager::Finished() {
    if (IsActiveAndEnabled() && m_OnFinished) m_OnFinished();
}

void BezierManager::Update() {
    const float frame = engine::Clock::Current().DeltaTime();
    if (moving_) {
        moved_ += frame;
        const float progress = moveLength_ > 0 ? engine::Clamp01(moved_ / moveLength_) : 1;
        // Squaring makes the start slow: at half the time the curve parameter is 0.25, at the full
        // time 1.
        GetTransform().SetLocalPosition(PointOn(curve_, progress * progress));
        moving_ = progress < 1;
    }
    if (!isPlay) return;
    // The callback follows this timer, not the move.
    t += frame;
    if (t < speed) return;
    t = 0;
    speed = 0;
    // The timer is settled before the callback, so a Play made from inside it is not overwritten.
    isPlay = false;
    Finished();
}

void BGEnterAnim::EnterAnim(Callback callback) {
    // ExitAnim slides back to this place, so EnterAnim has to come first.
    cachePos = GetTransform().LocalPosition();
    Slide(pos, std::move(callback));
}

void BGEnterAnim::ExitAnim(Callback callback) {
    Slide(cachePos, std::move(callback));
}

void BGEnterAnim::Slide(Vector3 to, Callback callback) {
    auto* own = Owner().GetComponent<toolkit::TweenPosition>();
    // The object's own tween lends its easing, read before Begin; without one the slide is linear.
    const toolkit::Tweener::Method method = own ? own->method : toolkit::Tweener::Method::Linear;
    toolkit::TweenPosition& tween = toolkit::TweenPosition::Begin(Owner(), 0.7f, to);
    tween.method = method;
    tween.delay = delay;
    // Drops listeners of an earlier slide, so only this call's callback hears the end.
    tween.onFinished = nullptr;
    if (callback) tween.onFinished += [callback] { callback(); };
}

void UpgradeEffectController::Play(int CardNum) {
    cardNum = CardNum;
    finished = false;
    if (BG) BG->SetActive(true);
    // The flag keeps a repeated Play from adding a second tap listener.
    if (BG && !listening_) {
        listening_ = true;
        toolkit::EventListener::Get(*BG).onClick += WhileAlive(this, [this](SceneObject*) { Close(); });
    }
    StartRoutine(Sequence());
}

Routine UpgradeEffectController::Sequence() {
    Debugger::Log("Start Play");
    for (int i = 0; i < cardNum; ++i) {
        Debugger::Log("{}stars in all", cardNum);
        Debugger::Log("playing the{}st star", i);
        // A number beyond the list, or an empty slot, lights nothing but still takes its 0.4
        // seconds. With three stars, `Light` comes on at about 1.7 seconds and closing is possible
        // from about 4.85.
        if (static_cast<std::size_t>(i) < stars.size() && stars[static_cast<std::size_t>(i)]) {
            stars[static_cast<std::size_t>(i)]->SetActive(true);
        }
        co_await Wait::Seconds(0.4f);
    }
    co_await Wait::Seconds(0.5f);
    if (Light) Light->SetActive(true);
    co_await Wait::Seconds(1.7f);
    if (Light) Light->SetActive(false);
    if (UV) UV->SetActive(true);
    co_await Wait::Seconds(1.45f);
    if (UV) UV->SetActive(false);
    for (const Handle<SceneObject>& star : stars) {
        if (star) star->SetActive(false);
    }
    finished = true;
}

void UpgradeEffectController::Close() {
    if (!finished) return;
    if (BG) BG->SetActive(false);
    if (CardCon) CardCon->SetActive(false);
    finished = false;
}

} // namespace tarsk
