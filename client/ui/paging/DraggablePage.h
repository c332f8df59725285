#pragma once

#include "client/ui/paging/Swipe.h"
#include "engine/toolkit/Tweener.h"

namespace tarsk::engine {
class Template;
}

namespace tarsk {

/// An endless row of pages with three page objects: the current page and its neighbours. Scripts fill a page for an
/// index in `initialize`, which also answers whether that index exists. A drag moves the pages by fractions of a
/// page; `Move` pages with a tween, and a `Swipe` on the same object pages on a stroke to the left or right. Between
/// moves only the current page shows.
class DraggablePage final : public Component {
public:
    using initializeDelegete = Delegate<"DraggablePage.initializeDelegete", bool(SceneObject* page, int index)>;

    void ShowPage(int page);
    /// `forceRefresh` builds the pages afresh.
    void ShowPage(int page, bool forceRefresh);
    /// Above 0 to the next page, below to the previous; nothing while a move runs or where there is no page.
    void Move(int direction);
    /// Follows a drag: the page position, such as 3.4.
    void UpdateProcess(float value);
    /// Left pages forward, right back; up and down do nothing.
    void OnSwipe(Swipe::EDirection direction);

    bool HasNext() const { return hasNext; }
    bool HasPrev() const { return hasPrev; }
    bool IsMoving() const { return isMoving; }
    SceneObject* Current() const { return current.Get(); }
    SceneObject* Next() const { return next.Get(); }
    SceneObject* Prev() const { return prev.Get(); }

    int index = 0;
    float duration = 0.5f;
    int pageWidth = 0;
    /// None makes empty pages.
    Handle<engine::Template> prefab;
    toolkit::Tweener::Method tweenMethod = toolkit::Tweener::Method::Linear;
    initializeDelegete initialize;

    static void Describe(auto& type) {
        type.Class("DraggablePage", Extends<Component>);
        type.Field("index", &DraggablePage::index);
        type.Field("duration", &DraggablePage::duration);
        type.Field("pageWidth", &DraggablePage::pageWidth);
        type.Field("prefab", &DraggablePage::prefab);
        type.Field("tweenMethod", &DraggablePage::tweenMethod);
        type.Field("initialize", &DraggablePage::initialize);
        type.Method("ShowPage", Overload<int>(&DraggablePage::ShowPage));
        type.Method("ShowPage", Overload<int, bool>(&DraggablePage::ShowPage));
        type.Method("Move", &DraggablePage::Move);
        type.Method("UpdateProcess", &DraggablePage::UpdateProcess);
        type.Method("OnSwipe", &DraggablePage::OnSwipe, ForTemplates);
        type.Property("hasNext", &DraggablePage::HasNext);
        type.Property("hasPrev", &DraggablePage::HasPrev);
        type.Property("isMoving", &DraggablePage::IsMoving);
        type.Property("current", &DraggablePage::Current);
    }

private:
    void ResetPages();
    void SetNames(int page);
    bool TryInitialize(SceneObject* page, int at);
    void OnTweenFinished();
    void Place(SceneObject* page, float x);

    bool initialized = false;
    Handle<SceneObject> current;
    Handle<SceneObject> next;
    Handle<SceneObject> prev;
    bool hasNext = false;
    bool hasPrev = false;
    bool isMoving = false;
};

} // namespace tarsk
