/*
 * Measures what it costs to key 300 figures a frame, once through an animator's clip and once
 * through plain code in a component. Both kinds of figure have the same child and the same sprite
 * renderer, so that the keying is what differs. The clip and the component must go on describing
 * the same motion over the same two seconds, or the two timings no longer compare.
 */
#include "bench/Benchmarks.h"
#include "bench/Scratch.h"
#include "engine/animation/Animator.h"
#include "engine/application/Application.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

namespace tarsk::bench {
namespace {

using namespace engine;

constexpr int kFigures = 300;
constexpr float kLength = 2;

/// What the clip below keys, worked out by hand: a child that slides and a colour that steps half way.
class ByHand final : public Component {
    void Update() override {
        // The remainder keeps the time in [0, 2), so the motion loops as the clip does. At 0.5 s
        // the child is at x = 10 * 0.5 / 2 = 2.5 and the colour is white; from 1 s on it is black.
        time_ = std::fmod(time_ + Clock::Current().DeltaTime(), kLength);
        Owner().Child("body")->GetTransform().SetLocalPosition({10 * time_ / kLength, 0, 0});
        Owner().GetComponent<SpriteRenderer>()->color = time_ < kLength / 2 ? kWhite : kBlack;
    }
    float time_ = 0;
};

Handle<AnimationClip> Clip() {
    Handle<AnimationClip> clip = MakeAsset<AnimationClip>();
    clip->length = kLength;
    clip->loop = true;
    // The position runs between keys 2 s apart, while the colour is marked as a step and so holds
    // its first key until the second, at 1 s.
    clip->curves = {{.path = "body",
                     .component = "Transform",
                     .field = "localPosition",
                     .keys = {{0, {0, 0, 0}}, {kLength, {10, 0, 0}}}},
                    {.path = "",
                     .component = "SpriteRenderer",
                     .field = "color",
                     .keys = {{0, {1, 1, 1, 1}}, {kLength / 2, {0, 0, 0, 1}}},
                     .step = true}};
    return clip;
}

/// A frame of figures, each keyed by an animator's clip or by hand; nothing draws, so the frame is the keying.
void Figures(benchmark::State& state, bool animated) {
    const Scratch scratch;
    Application application({.package = scratch.Root() / "package",
                             .data = scratch.Root() / "data",
                             .headless = true,
                             .fixedStep = true,
                             .printLog = false});
    const Handle<AnimationClip> clip = Clip();
    for (int i = 0; i < kFigures; ++i) {
        SceneObject& figure = SceneObject::Create("figure");
        SceneObject::Create("body", &figure.GetTransform());
        figure.AddComponent<SpriteRenderer>();
        if (animated) {
            auto& animator = figure.AddComponent<Animator>();
            animator.states = {{.name = "Walk", .clip = clip}};
        } else {
            figure.AddComponent<ByHand>();
        }
    }
    // The first frame stays outside the timing, with whatever is done only once.
    application.Step();
    for (auto _ : state) application.Step();
    state.SetItemsProcessed(state.iterations() * kFigures);
}

} // namespace

void RegisterClips() {
    benchmark::RegisterBenchmark("Clips/baseline", [](benchmark::State& state) { Figures(state, false); })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("Clips/animator", [](benchmark::State& state) { Figures(state, true); })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(10)
        ->ReportAggregatesOnly(true);
}

} // namespace tarsk::bench
