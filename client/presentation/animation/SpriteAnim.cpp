/*
 * Plays a list of sprites as a looping or counted animation, with an optional random pause between
 * runs. Frames come either from Init, which makes sprites from textures, or from the template,
 * which Start picks up and plays by itself. After Init the caller has to call Play. Show puts a
 * frame and its position on the object, and a `totalFrame` of zero turns Play, Show and Update
 * into no-ops.
 */
#include "client/presentation/animation/SpriteAnim.h"

#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Clock.h"

namespace tarsk {

void SpriteAnim::Init(const std::vector<engine::Texture*>& textures, const std::optional<std::vector<float>>& pt,
                      int def, float s, int tms, float a, float b) {
    const int count = static_cast<int>(textures.size());
    if (count == 0) {
        totalFrame = 0;
        return;
    }
    // Checked before anything changes, so that a refused call leaves the animation as it was.
    if (def < 0 || def >= count) throw Error("the default frame {} is not one of the {} frames", def, count);
    // Each frame takes an x and a y: frame 2 reads numbers 4 and 5. The z stays the object's own.
    if (pt && pt->size() < 2 * textures.size()) {
        throw Error("{} frames need {} position numbers, not {}", count, 2 * count, pt->size());
    }
    for (engine::Texture* texture : textures) {
        if (!texture) throw Error("a frame's texture is missing");
    }

    DropMade();
    frames.clear();
    positions.clear();
    const Vector3 here = GetTransform().LocalPosition();
    for (int i = 0; i < count; ++i) {
        engine::Texture& texture = *textures[static_cast<std::size_t>(i)];
        Handle<engine::Sprite> picture = engine::Sprite::Create(
            texture, {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, {0.5f, 0.5f});
        frames.push_back(picture);
        made_.push_back(picture);
        positions.push_back(pt ? Vector3((*pt)[2 * i], (*pt)[2 * i + 1], here.z) : here);
    }
    totalFrame = count;
    defaultFrame = def;
    speed = s;
    times = tms;
    interval1 = a;
    interval2 = b;
    render = Owner().GetComponent<engine::SpriteRenderer>();
    Show(defaultFrame, true);
}

void SpriteAnim::Start() {
    // A positive count means that Init has already set the animation up.
    if (frames.empty() || totalFrame > 0) return;
    // Template frames are pictures already; they play where the object stands.
    totalFrame = static_cast<int>(frames.size());
    positions.assign(frames.size(), GetTransform().LocalPosition());
    render = Owner().GetComponent<engine::SpriteRenderer>();
    if (defaultFrame < 0 || defaultFrame >= totalFrame) defaultFrame = 0;
    Show(defaultFrame, true);
    Play();
}

void SpriteAnim::Play() {
    if (totalFrame <= 0) return;
    isPlaying = true;
    // A full interval is credited, so the next Update steps at once.
    elapse = speed;
    curTimes = 0;
}

void SpriteAnim::Stop() {
    isPlaying = false;
    if (defaultFrame < totalFrame) Show(defaultFrame, false);
}

void SpriteAnim::Clear() {
    isPlaying = false;
    // The renderer lets go of its picture before DropMade destroys it.
    if (render) render->sprite = nullptr;
    DropMade();
    frames.clear();
    positions.clear();
    totalFrame = 0;
}

// Destroys only sprites that Init made; template frames are not in `made_`.
void SpriteAnim::DropMade() {
    for (const Handle<engine::Sprite>& picture : made_) {
        if (picture) picture->DestroyNow();
    }
    made_.clear();
}

void SpriteAnim::Show(int frame, bool move) {
    if (frame < 0 || frame >= totalFrame) return;
    curFrame = frame;
    const auto index = static_cast<std::size_t>(frame);
    if (render && index < frames.size()) render->sprite = frames[index];
    if (move && index < positions.size()) GetTransform().SetLocalPosition(positions[index]);
}

void SpriteAnim::Update() {
    if (!isPlaying || totalFrame <= 0) return;
    elapse += engine::Clock::Current().DeltaTime();
    if (elapse < speed) return;
    // The remainder carries over, and one Update steps one frame at most: at `speed` 0.1, an
    // `elapse` of 0.25 leaves 0.15, so the next Update steps again.
    elapse -= speed;
    Show((curFrame + 1) % totalFrame, true);

    // A round ends when the default frame returns. Four frames with `times` 2, begun on the
    // default frame, stop after eight steps; `times` of zero or less loops until Stop or Clear.
    if (curFrame != defaultFrame || times <= 0) return;
    if (++curTimes < times) return;
    isPlaying = false;
    GameManager* boot = ioo::gameManager();
    if (interval1 <= 0 || !boot) return;
    // The maximum keeps the range valid when `interval2` is below `interval1`; the pause is then
    // `interval1`.
    const float pause = engine::Random::Current().Number(interval1, std::max(interval1, interval2));
    boot->DelayCall(WhileAlive(this,
                               [this] {
                                   if (totalFrame > 0) Play();
                               }),
                    pause);
}

} // namespace tarsk
