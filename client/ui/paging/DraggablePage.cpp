/*
 * Keeps three page objects and reuses them as the index moves. ShowPage builds and fills all
 * three; Move tweens one page across, swaps the objects' roles and fills the new neighbours;
 * UpdateProcess places them straight from a fractional position. The answers of the initialize
 * delegate become hasNext and hasPrev, which decide where Move may go.
 */
#include "client/ui/paging/DraggablePage.h"

#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "engine/toolkit/Tweens.h"

#include <cmath>

namespace tarsk {

void DraggablePage::ResetPages() {
    for (Handle<SceneObject>* page : {&current, &next, &prev}) {
        if (!*page) continue;
        // Gone from this frame's picture already, though it goes at the end of the frame.
        (*page)->SetActive(false);
        (*page)->Destroy();
    }
    const auto make = [this](const char* name) -> SceneObject& {
        return prefab ? prefab->Instantiate(&GetTransform()) : SceneObject::Create(name, &GetTransform());
    };
    current = &make("current");
    next = &make("next");
    prev = &make("prev");
    for (SceneObject* page : {current.Get(), next.Get(), prev.Get()}) page->SetActive(true);
    Place(current.Get(), 0);
    Place(next.Get(), static_cast<float>(pageWidth));
    Place(prev.Get(), -static_cast<float>(pageWidth));
    SetNames(0);
    initialized = true;
}

void DraggablePage::Place(SceneObject* page, float x) {
    if (page) page->GetTransform().SetLocalPosition({x, 0, 0});
}

void DraggablePage::SetNames(int page) {
    if (current) current->SetName(fmt::format("{}", page));
    if (next) next->SetName(fmt::format("{}", page + 1));
    if (prev) prev->SetName(fmt::format("{}", page - 1));
}

bool DraggablePage::TryInitialize(SceneObject* page, int at) {
    // Without a delegate the answer is false, so Move finds no neighbour either way.
    if (!initialize) {
        engine::Log::Error("DraggablePage needs its initialize delegate, a function of the page object and the index "
                           "that answers whether the page exists");
        return false;
    }
    const bool exists = initialize(page, at);
    if (page) page->SetActive(exists);
    return exists;
}

void DraggablePage::ShowPage(int page) {
    ResetPages();
    index = page;
    SetNames(page);
    TryInitialize(current.Get(), page);
    hasNext = TryInitialize(next.Get(), page + 1);
    hasPrev = TryInitialize(prev.Get(), page - 1);
}

void DraggablePage::ShowPage(int page, bool forceRefresh) {
    if (forceRefresh) initialized = false;
    ShowPage(page);
}

void DraggablePage::Move(int direction) {
    if (isMoving || direction == 0 || (direction > 0 && !hasNext) || (direction < 0 && !hasPrev)) return;
    if (!current || !next || !prev) return;
    const int step = direction > 0 ? 1 : -1;
    index += step;
    // With pageWidth 640, a step forward sends the current page to -640 and a step back sends it
    // to 640.
    const Vector3 target(static_cast<float>(-pageWidth * step), 0, 0);

    auto& leaving = toolkit::TweenPosition::Begin(*current, duration, target);
    leaving.method = tweenMethod;
    leaving.onFinished = WhileAlive(this, [this] { OnTweenFinished(); });
    SceneObject& coming = step > 0 ? *next : *prev;
    // OnTweenFinished hides the neighbours, so the arriving page has to be shown again.
    coming.SetActive(true);
    auto& arriving = toolkit::TweenPosition::Begin(coming, duration, Vector3(0));
    arriving.method = tweenMethod;
    // Only the leaving page reports the end; a callback still set here would report it too.
    arriving.onFinished = nullptr;
    if (step > 0) {
        // The page on the far left goes round to the far right.
        prev->GetTransform().SetLocalPosition(-target);
        // The tuple copies the three handles before any is assigned. The recycled page is placed
        // before this, because prev names another object afterwards.
        std::tie(current, next, prev) = std::tuple(next, prev, current);
    } else {
        next->GetTransform().SetLocalPosition(-target);
        std::tie(current, prev, next) = std::tuple(prev, next, current);
    }
    SetNames(index);
    // The roles have changed by now, so these fill the neighbours of the new index, the page just
    // left among them.
    hasPrev = TryInitialize(prev.Get(), index - 1);
    hasNext = TryInitialize(next.Get(), index + 1);
    isMoving = true;
}

void DraggablePage::OnTweenFinished() {
    isMoving = false;
    if (next) next->SetActive(false);
    if (prev) prev->SetActive(false);
}

void DraggablePage::UpdateProcess(float value) {
    // More than one page away, the three objects no longer cover the view, so they are rebuilt
    // round the nearest page: from index 3, a value of 4.6 shows page 5 and leaves a at -0.4.
    if (value - static_cast<float>(index) > 1 || value - static_cast<float>(index) < -1) {
        ShowPage(static_cast<int>(std::nearbyint(value)));
    }
    const float a = value - static_cast<float>(index);
    const float width = static_cast<float>(pageWidth);
    // At 3.4 with index 3 and width 640, the pages sit at -256, 384 and -896.
    Place(current.Get(), -a * width);
    Place(next.Get(), -a * width + width);
    Place(prev.Get(), -a * width - width);
}

void DraggablePage::OnSwipe(Swipe::EDirection direction) {
    if (direction == Swipe::EDirection::Right) Move(-1);
    if (direction == Swipe::EDirection::Left) Move(1);
}

} // namespace tarsk
