#pragma once

#include "client/core/Engine.h"

namespace tarsk::toolkit {
class Panel;
class Widget;
} // namespace tarsk::toolkit

namespace tarsk {

/// Stretches the clip region of the panel on its object between anchors, from the full design rectangle of a screen
/// of any shape: by default from the bottom edge of `upper` down to the top edge of `lower`. Once it has fitted the
/// panel it puts the panel's scroll view back at its start, and anchors the loop list there again.
class UIFreeSizePanel final : public Component {
public:
    /// Fits the panel now.
    void Resize();

    bool controlVertical = true;
    Handle<toolkit::Widget> upper;
    /// 0 is the anchor's bottom edge, 1 its top edge.
    float upperPivot = 0;
    Handle<toolkit::Widget> lower;
    float lowerPivot = 1;
    bool controlHorizontal = false;
    Handle<toolkit::Widget> left;
    /// 0 is the anchor's left edge, 1 its right edge.
    float leftPivot = 1;
    Handle<toolkit::Widget> right;
    float rightPivot = 0;
    /// Fits every frame; otherwise once, a frame after the start.
    bool update = true;

    static void Describe(auto& type) {
        type.Class("UIFreeSizePanel", Extends<Component>);
        type.Field("controlVertical", &UIFreeSizePanel::controlVertical);
        type.Field("upper", &UIFreeSizePanel::upper);
        type.Field("upperPivot", &UIFreeSizePanel::upperPivot);
        type.Field("lower", &UIFreeSizePanel::lower);
        type.Field("lowerPivot", &UIFreeSizePanel::lowerPivot);
        type.Field("controlHorizontal", &UIFreeSizePanel::controlHorizontal);
        type.Field("left", &UIFreeSizePanel::left);
        type.Field("leftPivot", &UIFreeSizePanel::leftPivot);
        type.Field("right", &UIFreeSizePanel::right);
        type.Field("rightPivot", &UIFreeSizePanel::rightPivot);
        type.Field("update", &UIFreeSizePanel::update);
        type.Method("Resize", &UIFreeSizePanel::Resize);
    }

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    Routine AfterFirstFrame();
    void OnUpdate();

    Handle<toolkit::Panel> mPanel;
};

/// Spreads the children of its object evenly along one axis of the widget on it, keeping a step's gap at both ends.
class UIFreeSizeGrid final : public Component {
public:
    enum class EDirect { Horizontal, Vertical };

    bool update = false;
    EDirect direct = EDirect::Horizontal;

    static void Describe(auto& type) {
        type.Class("UIFreeSizeGrid", Extends<Component>);
        type.Field("update", &UIFreeSizeGrid::update);
        type.Field("direct", &UIFreeSizeGrid::direct);
    }
    friend EnumType DescribeEnum(EDirect) {
        using enum EDirect;
        return {"UIFreeSizeGrid.EDirect", {{"Horizontal", Horizontal}, {"Vertical", Vertical}}};
    }

private:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnUpdate();

    Handle<toolkit::Widget> mWidget;
    /// What the last layout was for: the children and the widget's size.
    int laidOutChildren_ = -1;
    int laidOutWidth_ = -1;
    int laidOutHeight_ = -1;
};

} // namespace tarsk
