#include "bench/Allocations.h"
#include "bench/Benchmarks.h"
#include "bench/ToolkitScreen.h"
#include "client/bindings/Bindings.h"
#include "client/ui/lists/UILoopScrollView.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/Bundle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/ScrollView.h"
#include "engine/toolkit/SpriteWidget.h"

#include <benchmark/benchmark.h>

namespace tarsk::bench {
namespace {

using namespace engine;

constexpr int kWidth = 750;
constexpr int kHeight = 1334;
/// The window is small, so that filling its pixels, which both lists do alike, does not drown what the list does.
constexpr int kWindowWidth = 150;
constexpr int kWindowHeight = 267;
constexpr float kCell = 100;
/// The list scrolls back and forth over this many rows, which both lists have beyond the view.
constexpr float kRange = 15 * kCell;
constexpr float kSpeed = 37;

/// A full-screen vertical loop list of rows of three sprites, scrolled by its scroll view as a finger would.
class Screen {
public:
    explicit Screen(int keys) : screen_(kWindowWidth, kWindowHeight) {
        RegisterBindings();
        SceneObject& root = screen_.Root();
        atlas_ = MakeAsset<toolkit::Atlas>();
        atlas_->texture = MakeAsset<Texture>(ToolkitScreen::Tile());
        atlas_->sprites["tile"] = {{0, 0, 32, 32}};
        const std::string item = R"({"name": "item", "components": [{"type": "SpriteWidget", "atlas": "tile.atlas",
            "spriteName": "tile", "width": 220, "height": 90}]})";
        item_ = static_cast<Template*>(
            AssetKind::For("item.prefab")(AsBytes(item))([&](std::string_view reference) -> Object& {
                return ResolveReference(reference, [&](std::string_view) -> Asset* { return atlas_.Get(); });
            }).Get());

        SceneObject& panel = SceneObject::Create("List", &root.GetTransform());
        auto& clip = panel.AddComponent<toolkit::Panel>();
        clip.clipping = toolkit::Panel::Clipping::SoftClip;
        clip.baseClipRegion = {0, 0, kWidth, kHeight};
        view_ = &panel.AddComponent<toolkit::ScrollView>();
        SceneObject& items = SceneObject::Create("items", &panel.GetTransform());
        items.GetTransform().SetLocalPosition({-250, kHeight / 2.f - kCell / 2, 0});
        auto& list = panel.AddComponent<UILoopScrollView>();
        list.scrollView = view_;
        list.itemPrefab = item_;
        list.itemParent = &items;
        list.maxColum = 3;
        list.cellWidth = 250;
        list.cellHeight = kCell;
        // As a script fills an item: by its index.
        list.OnItemInit = [](SceneObject* object, int index) {
            object->GetComponent<toolkit::SpriteWidget>()->SetColor(
                {static_cast<float>(index % 7) / 7, 0.5f, static_cast<float>(index % 5) / 5, 1});
        };
        std::vector<std::string> data;
        data.reserve(static_cast<std::size_t>(keys));
        for (int i = 0; i < keys; ++i) data.push_back(fmt::format("{}", i));
        list.Init(data);
        screen_.Step();
        screen_.Step();
    }

    /// One frame of scrolling, turning at either end of the range.
    void Scroll() {
        scrolled_ += kSpeed * direction_;
        if (scrolled_ >= kRange || scrolled_ <= 0) direction_ = -direction_;
        view_->MoveRelative({0, kSpeed * direction_, 0});
        screen_.Step();
    }

private:
    ToolkitScreen screen_;
    Handle<toolkit::Atlas> atlas_;
    Handle<Template> item_;
    toolkit::ScrollView* view_ = nullptr;
    float scrolled_ = 0;
    float direction_ = 1;
};

void Scrolling(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    // A first pass over the range fills the pool; what is counted is the steady state.
    for (int i = 0; i < 2 * static_cast<int>(kRange / kSpeed); ++i) screen.Scroll();
    std::uint64_t allocated = 0;
    std::int64_t made = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        const int objects = ObjectStore::Current().MadeCount();
        screen.Scroll();
        allocated += Allocations() - before;
        made += ObjectStore::Current().MadeCount() - objects;
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(made);
}

} // namespace

void RegisterLoopList() {
    for (const auto& [name, keys] : {std::pair{std::string(kBaseline), 100}, {"keys100000", 100'000}}) {
        benchmark::RegisterBenchmark(("LoopList/" + name).c_str(), &Scrolling)
            ->Arg(keys)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Repetitions(10)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace tarsk::bench
