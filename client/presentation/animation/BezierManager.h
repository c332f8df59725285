#pragma once

#include "client/core/Callbacks.h"

#include <array>

namespace tarsk {

/// Moves its object along a cubic Bézier curve in its parent's space, easing in, and calls `OnFinished` when the
/// move's time has run out, provided it is then enabled on an active object.
class BezierManager final : public Component {
public:
    /// From `start` to `end`; `nearStart` and `nearEnd` pull the curve. A `tick` of 0 keeps the last duration.
    void Play(Vector3 start, Vector3 nearEnd, Vector3 nearStart, Vector3 end, float tick);
    /// Calls `OnFinished` under the same condition as the end of a move.
    void Finished();

    const Callback& GetOnFinished() const { return m_OnFinished; }
    void SetOnFinished(Callback callback) { m_OnFinished = std::move(callback); }

    /// Seconds since the move began.
    float t = 0;
    bool isPlay = false;
    /// The move's duration in seconds.
    float speed = 1;
    Callback m_OnFinished;

    static void Describe(auto& type) {
        type.Class("BezierManager", Extends<Component>);
        type.Method("Play", [](BezierManager& self, float x0, float y0, float z0, float x1, float y1, float z1,
                               float x2, float y2, float z2, float x3, float y3, float z3, float tick) {
            self.Play({x0, y0, z0}, {x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, tick);
        });
        type.Property("OnFinished", &BezierManager::GetOnFinished, &BezierManager::SetOnFinished, ForBoth);
        type.Method("Finished", &BezierManager::Finished, ForTemplates);
    }

private:
    void Update() override;
    void OnDestroy() override { m_OnFinished = nullptr; }

    /// The curve's points in the order they are met, and the tween's own clock.
    std::array<Vector3, 4> curve_{};
    float moved_ = 0;
    float moveLength_ = 0;
    bool moving_ = false;
};

/// Slides a background in to `pos` and back out to where it was, with the toolkit's position tween.
class BGEnterAnim final : public Component {
public:
    void EnterAnim(Callback callback);
    void ExitAnim(Callback callback);

    Vector3 pos{0};
    float delay = 0;
    Vector3 cachePos{0};

    static void Describe(auto& type) {
        type.Class("BGEnterAnim", Extends<Component>, ForTemplates);
        type.Field("pos", &BGEnterAnim::pos);
        type.Field("delay", &BGEnterAnim::delay);
    }

private:
    void Slide(Vector3 to, Callback callback);
};

/// Lights the stars of an upgrade one by one, then a flash and a glow, and waits for a tap on `BG` to close.
class UpgradeEffectController final : public Component {
public:
    void Play(int CardNum);

    std::vector<Handle<SceneObject>> stars;
    Handle<SceneObject> Light;
    Handle<SceneObject> UV;
    Handle<SceneObject> BG;
    Handle<SceneObject> CardCon;
    int cardNum = 0;
    bool finished = false;

    static void Describe(auto& type) {
        type.Class("UpgradeEffectController", Extends<Component>, ForTemplates);
        type.Field("stars", &UpgradeEffectController::stars);
        type.Field("Light", &UpgradeEffectController::Light);
        type.Field("UV", &UpgradeEffectController::UV);
        type.Field("BG", &UpgradeEffectController::BG);
        type.Field("CardCon", &UpgradeEffectController::CardCon);
        type.Method("Play", &UpgradeEffectController::Play);
    }

private:
    Routine Sequence();
    void Close();

    bool listening_ = false;
};

} // namespace tarsk
