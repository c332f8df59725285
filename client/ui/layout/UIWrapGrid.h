#pragma once

#include "client/core/Engine.h"

namespace tarsk::toolkit {
class Grid;
class Panel;
class ScrollView;
} // namespace tarsk::toolkit

namespace tarsk {

/// Keeps only the children of a grid that lie within reach of its scroll panel's view active, with `extraGap` to
/// spare on both sides, and at least one view's worth at either end. A child under a finger keeps its state.
class UIWrapGrid final : public Component {
public:
    void InitGrid();
    void WrapContent();

    float extraGap = 100;

    static void Describe(auto& type) {
        type.Class("UIWrapGrid", Extends<Component>);
        type.Field("extraGap", &UIWrapGrid::extraGap, ForTemplates);
    }

private:
    void Start() override;

    Handle<toolkit::Panel> mPanel;
    Handle<toolkit::ScrollView> mScroll;
    bool mHorizontal = false;
    std::vector<Handle<Transform>> mChildren;
    Handle<toolkit::Grid> mGrid;
    Handle<toolkit::Panel> listening_;
    Handle<toolkit::Grid> repositionHooked_;
    engine::Action reposition_;
};

/// Keeps the children of its object active only where they lie within its scroll view's view, enlarged along the
/// scroll axis by `distance` in all.
class UISimpleWrapContent final : public Component {
public:
    void WrapContent();

    Handle<toolkit::ScrollView> scrollView;
    float distance = 500;
    Handle<toolkit::Panel> panel;

    static void Describe(auto& type) {
        type.Class("UISimpleWrapContent", Extends<Component>);
        type.Field("scrollView", &UISimpleWrapContent::scrollView, ForTemplates);
        type.Field("distance", &UISimpleWrapContent::distance, ForTemplates);
        type.Field("panel", &UISimpleWrapContent::panel, ForTemplates);
    }

private:
    void Awake() override;
};

/// Keeps the drag area of its box collider on the visible part of a panel that scrolls vertically.
class UIDragScrollViewFixCollider final : public Component {
public:
    Handle<toolkit::Panel> clipPanel;

    static void Describe(auto& type) {
        type.Class("UIDragScrollViewFixCollider", Extends<Component>);
        type.Field("clipPanel", &UIDragScrollViewFixCollider::clipPanel, ForTemplates);
    }

private:
    void Update() override;
};

} // namespace tarsk
