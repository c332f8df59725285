#pragma once

#include "client/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace tarsk {

/// A frame animation of pictures on the object's sprite renderer, each frame at a place of its own. After `times`
/// cycles it pauses for a random time between `interval1` and `interval2` seconds and plays again. Frames set in the
/// template play from the start; `Init` makes frames of textures.
class SpriteAnim final : public Component {
public:
    /// `positions` holds an x and a y for each frame, or is none to keep the object where it is. An empty list of
    /// textures changes nothing. A default frame outside the frames, or too short a position list, is refused.
    void Init(const std::vector<engine::Texture*>& textures, const std::optional<std::vector<float>>& positions,
              int defaultFrame, float speed, int times, float interval1, float interval2);
    void Play();
    /// Shows the default frame; the object stays where it is.
    void Stop();
    /// Shows nothing and drops the frames.
    void Clear();

    std::vector<Handle<engine::Sprite>> frames;
    int defaultFrame = 0;
    /// Seconds per frame.
    float speed = 0.2f;
    /// Cycles before a pause; 0 or less never pauses.
    int times = -1;
    /// 0 or less: no restart after the pause.
    float interval1 = 3;
    float interval2 = 5;

    Handle<engine::SpriteRenderer> render;
    int totalFrame = 0;
    int curFrame = 0;
    std::vector<Vector3> positions;
    bool isPlaying = false;
    float elapse = 0;
    int curTimes = 0;

    static void Describe(auto& type) {
        type.Class("SpriteAnim", Extends<Component>);
        type.Field("frames", &SpriteAnim::frames, ForBoth);
        type.Field("defaultFrame", &SpriteAnim::defaultFrame, ForBoth);
        type.Field("speed", &SpriteAnim::speed, ForBoth);
        type.Field("times", &SpriteAnim::times, ForBoth);
        type.Field("interval1", &SpriteAnim::interval1, ForBoth);
        type.Field("interval2", &SpriteAnim::interval2, ForBoth);
        type.Method("Init", &SpriteAnim::Init);
        type.Method("Play", &SpriteAnim::Play);
        type.Method("Stop", &SpriteAnim::Stop);
        type.Method("Clear", &SpriteAnim::Clear);
    }

private:
    void Start() override;
    void Update() override;

    void Show(int frame, bool move);
    void DropMade();

    /// The pictures that `Init` made, which go with `Clear` and with the next `Init`.
    std::vector<Handle<engine::Sprite>> made_;
};

} // namespace tarsk
